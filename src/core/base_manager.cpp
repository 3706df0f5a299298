/*
 * Turns a type's runtime name into the short name under which BaseManager<T>::instance looks up a
 * template.
 */
#include "core/base_manager.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tarnbury::detail {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates with malloc, so the buffer is released with free, which accepts null.
  std::free(demangled);
  // The last "::" outside template arguments.
  const std::size_t open = name.find('<');
  const std::size_t colons = name.rfind("::", open);
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace tarnbury::detail
