// The readers of the archives' outside data: size headers, LZSS streams, index records, the
// system file with its key list, and the data tables. The first byte chooses the reader; the rest
// is its input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "archive/data_table_readers.h"
#include "archive/lzss.h"
#include "archive/lzw.h"
#include "archive/size_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> in(data + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      quill::ReadSizeHeader(in);
      break;
    case 1: {
      // The output room comes from the input too, so that tight buffers are reached.
      if (in.empty())
        break;
      std::vector<std::uint8_t> out(std::size_t{in[0]} * 37);
      quill::lzss::Decode(in.subspan(1), out);
      break;
    }
    case 2: {
      quill::LZW lzw;
      lzw.ParseArchiveIndex(in);
      break;
    }
    case 3: {
      quill::LZW lzw;
      std::vector<std::string> records;
      if (lzw.ParseSystemFile(in, records) != 0 && records.size() > 1) {
        lzw.ParseSystemKeys(records[1]);
      }
      break;
    }
    case 4: {
      std::vector<quill::IntTable> tables;
      quill::ParseTableList(in, tables);
      break;
    }
    case 5: {
      quill::ScriptArrayValues arrays{{0, {}}, {1, {}}, {2, {}}};
      quill::ParseKeyedLists(in, arrays);
      break;
    }
    case 6: {
      std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
      for (std::size_t at = 0; at < in.size();)
        at = quill::ParsePairs(in, at, pairs);
      break;
    }
  }
  return 0;
}
