#include "hosts/common/stamped_name.h"

std::string stampedName(std::time_t when, int n, std::string_view extension, std::string_view kind) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = "zorvatika-";
  if (!kind.empty()) name.append(kind).append("-");
  name += stamp;
  if (n > 1) name += "-" + std::to_string(n);
  name += extension;
  return name;
}
