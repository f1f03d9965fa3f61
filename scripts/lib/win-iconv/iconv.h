/* The iconv interface of POSIX, for 64-bit Windows with MinGW-w64, which
 * has none: enough of it for zbar, which turns the bytes of a QR code into
 * UTF-8 text with it. Built into libiconv.a by scripts/image-libs-mingw. */
#ifndef KALDOR_WIN_ICONV_H_
#define KALDOR_WIN_ICONV_H_

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

iconv_t iconv_open(const char *tocode, const char *fromcode);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif /* KALDOR_WIN_ICONV_H_ */
