/* iconv for 64-bit Windows over the system's code pages: text in one of
 * the character sets QR codes name (UTF-8, ISO 8859-n, Shift JIS, Big5,
 * CP437) converted to UTF-8 through MultiByteToWideChar and
 * WideCharToMultiByte. Only the conversions zbar asks for are done, and only
 * whole buffers: a call converts all its input or nothing, and fails with
 * EILSEQ on a byte sequence that is not of the character set (a sequence cut
 * at the end of the buffer included) and with E2BIG when the output does not
 * fit. Shift states do not exist in these sets, so a call without input only
 * succeeds. */
#include "iconv.h"

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* The code page of a character set's name, or 0. Names are compared without
 * case, hyphens and underscores: "ISO8859-1", "ISO-8859-1" and "iso_8859_1"
 * are one. */
static UINT code_page(const char *name) {
  static const struct {
    const char *name;
    UINT code_page;
  } known[] = {
      {"UTF8", CP_UTF8},        {"SJIS", 932},           {"SHIFTJIS", 932},
      {"CP932", 932},           {"BIG5", 950},           {"CP950", 950},
      {"CP437", 437},           {"ISO88591", 28591},     {"LATIN1", 28591},
      {"ISO88592", 28592},      {"ISO88593", 28593},     {"ISO88594", 28594},
      {"ISO88595", 28595},      {"ISO88596", 28596},     {"ISO88597", 28597},
      {"ISO88598", 28598},      {"ISO88599", 28599},     {"ISO885913", 28603},
      {"ISO885915", 28605},
  };
  char key[16];
  size_t n = 0;
  for (; *name != '\0'; ++name) {
    char c = *name;
    if (c == '-' || c == '_') continue;
    if (n + 1 == sizeof key) return 0;
    key[n++] = (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  key[n] = '\0';
  for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
    if (strcmp(key, known[i].name) == 0) return known[i].code_page;
  }
  return 0;
}

iconv_t iconv_open(const char *tocode, const char *fromcode) {
  UINT from = code_page(fromcode);
  if (code_page(tocode) != CP_UTF8 || from == 0 || !IsValidCodePage(from)) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  UINT *cd = malloc(sizeof *cd);
  if (cd == NULL) {
    errno = ENOMEM;
    return (iconv_t)-1;
  }
  *cd = from;
  return cd;
}

size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft) {
  if (cd == (iconv_t)-1 || cd == NULL) {
    errno = EBADF;
    return (size_t)-1;
  }
  if (inbuf == NULL || *inbuf == NULL || *inbytesleft == 0) return 0;
  if (*inbytesleft > INT_MAX / 2) {
    errno = E2BIG;
    return (size_t)-1;
  }
  UINT from = *(UINT *)cd;
  int in_size = (int)*inbytesleft;
  /* Each byte makes at most one UTF-16 unit. */
  WCHAR *wide = malloc((size_t)in_size * sizeof *wide);
  if (wide == NULL) {
    errno = ENOMEM;
    return (size_t)-1;
  }
  size_t result = (size_t)-1;
  int wide_size = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, *inbuf, in_size, wide, in_size);
  if (wide_size <= 0) {
    errno = EILSEQ;
  } else {
    int out_size = WideCharToMultiByte(CP_UTF8, 0, wide, wide_size, NULL, 0, NULL, NULL);
    if (out_size <= 0) {
      errno = EILSEQ;
    } else if ((size_t)out_size > *outbytesleft) {
      errno = E2BIG;
    } else {
      WideCharToMultiByte(CP_UTF8, 0, wide, wide_size, *outbuf, out_size, NULL, NULL);
      *inbuf += in_size;
      *inbytesleft = 0;
      *outbuf += out_size;
      *outbytesleft -= (size_t)out_size;
      result = 0;
    }
  }
  free(wide);
  return result;
}

int iconv_close(iconv_t cd) {
  if (cd == (iconv_t)-1 || cd == NULL) {
    errno = EBADF;
    return -1;
  }
  free(cd);
  return 0;
}
