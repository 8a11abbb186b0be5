#include "durad/report/reportfiles.h"

#include "common/filesystem.h"
#include "common/scratch.h"

namespace durad {

void ReportFiles::OpenListWorkFile() {
  CloseListWorkFile();
  listFd = vp::CreateScratchFile(kListWorkFile);
  listFile.OpenDescriptor(listFd, kListWorkFile);
}

void ReportFiles::CloseListWorkFile() {
  try {
    listFile.Close();
  } catch (const vp::IoError&) {
    // What it failed to hold no longer matters.
  }
  if (listFd >= 0) vp::Files().Close(listFd);
  listFd = -1;
}

}  // namespace durad
