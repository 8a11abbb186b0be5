// The fuzz targets: each reader of outside input, with an invariant it checks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vpfuzz {

int FuzzDecoder(const std::uint8_t* data, std::size_t size);
int FuzzLineReader(const std::uint8_t* data, std::size_t size);
int FuzzWordScanner(const std::uint8_t* data, std::size_t size);
int FuzzClassFile(const std::uint8_t* data, std::size_t size);
int FuzzBasewordList(const std::uint8_t* data, std::size_t size);
int FuzzStopList(const std::uint8_t* data, std::size_t size);
int FuzzWordsScanner(const std::uint8_t* data, std::size_t size);
int FuzzWordRules(const std::uint8_t* data, std::size_t size);
int FuzzListsFolder(const std::uint8_t* data, std::size_t size);
int FuzzLemmaTable(const std::uint8_t* data, std::size_t size);

}  // namespace vpfuzz
