/* Preloaded into the Linux program by the dialog tests: a system whose
   character set conversions cannot be set up, as on a glibc build that ships
   its code-page modules apart. The program converts with its own table. */
#include <errno.h>
#include <iconv.h>

iconv_t iconv_open(const char* to, const char* from)
{
    (void)to;
    (void)from;
    errno = EINVAL;
    return (iconv_t)-1;
}
