// The main window's check boxes and sort buttons, by their control names.
#pragma once

namespace durad {

enum class Option {
  Basewrd1_on,
  Basewrd2_on,
  Basewrd3_on,
  Forms,
  Writenumbers,
  others,
  sortbyalpha,
  sortbyfreq,
  sortbyrange,
  BatchFiles,
  UseStopList,
  Udate_Basewords,
  Zero_base,
  Mark_Texts,
  Overwrite,
  Ignore_Angle,
  HtmlReport,  // "HTML Report"
  CsvTable,    // "Tidy Table (CSV)"
};

}  // namespace durad
