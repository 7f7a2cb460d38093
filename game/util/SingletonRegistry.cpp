/*
 * Makes the short name that Instance gives to an object it creates, falling back on the raw type
 * name when demangling fails.
 */
#include "game/util/SingletonRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace QOVA {

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces, but not the "::" inside template arguments.
    const size_t args = name.find('<');
    // For "ns::Pool<ns::Item>" the search runs backwards from the "<" and leaves "Pool<ns::Item>".
    const size_t scope = name.rfind("::", args);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace QOVA
