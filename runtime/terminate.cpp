// What happens to a failure that nothing catches. The library's default
// prints the exception's type to the console before it aborts; a GUI
// program has no console, and the name demangler that printing drags in
// would be a third of the program. So it only aborts.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}
