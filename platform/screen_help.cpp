#include "platform/screen_help.h"

std::string withPass(std::string_view text, int pass, int passCount) {
  std::string out;
  while (!text.empty()) {
    if (text.starts_with(kPassMark)) {
      out += std::to_string(pass);
      text.remove_prefix(kPassMark.size());
    } else if (text.starts_with(kPassCountMark)) {
      out += std::to_string(passCount);
      text.remove_prefix(kPassCountMark.size());
    } else {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}
