#include "hosts/common/stamped_name.h"

std::string stampedName(std::time_t when, int n, std::string_view extension) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "zorvatika-%Y%m%d-%H%M%S", &local);
  std::string name = stamp;
  if (n > 1) name += "-" + std::to_string(n);
  name += extension;
  return name;
}
