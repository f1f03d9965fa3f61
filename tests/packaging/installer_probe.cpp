// Drives kaldor's installer or uninstaller, started beside it in the same Wine
// prefix and display, and prints what its pages show (package_check.sh
// builds it with the MinGW-w64 cross compiler; it is not shipped).
//
//   installer_probe pages LICENCE_FILE
//     The installer, started with /LANG=ja: prints the window's title, walks
//     from the welcome page to the folder page, writes the text of the
//     licence page's box to LICENCE_FILE (UTF-8, CR LF made LF), says whether
//     the folder page's Next button holds its text, then cancels the
//     installation.
//   installer_probe uninstall
//     The uninstaller: prints the title of its first window; on the
//     uninstaller's own window it uninstalls and closes, on a language
//     dialog it cancels.
//
// Every line goes to standard output in UTF-8; the measures behind a verdict
// go to standard error.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

void Write(HANDLE handle, const std::wstring& line) {
  std::string bytes = Utf8(line + L"\n");
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
void Out(const std::wstring& line) { Write(GetStdHandle(STD_OUTPUT_HANDLE), line); }
void Err(const std::wstring& line) { Write(GetStdHandle(STD_ERROR_HANDLE), line); }

// The text of a window of another process (WM_GETTEXT crosses processes,
// GetWindowText does not for controls). WM_GETTEXTLENGTH may count in
// bytes of another code page: the buffer has room to spare.
std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return L"";
  std::vector<wchar_t> buffer(2 * length + 256, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                      5000, &copied);
  return std::wstring(buffer.data());
}

// A window's title without the blanks NSIS's captions may end in.
std::wstring Title(HWND window) {
  std::wstring text = Text(window);
  while (!text.empty() && iswspace(text.back())) text.pop_back();
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The visible dialogs on the desktop (NSIS's windows and message boxes are
// dialogs of class #32770).
std::vector<HWND> Dialogs() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        if (IsWindowVisible(window) && ClassOf(window) == L"#32770")
          reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A dialog other than `besides`, waited for up to 60 seconds.
HWND WaitForDialog(HWND besides = nullptr) {
  for (int i = 0; i < 600; ++i) {
    for (HWND window : Dialogs())
      if (window != besides) return window;
    Sleep(100);
  }
  return nullptr;
}

bool WaitUntilGone(HWND window) {
  for (int i = 0; i < 600 && IsWindow(window); ++i) Sleep(100);
  return !IsWindow(window);
}

// Presses a button of a dialog as a click does: the dialog gets WM_COMMAND.
void Press(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Waits until the dialog's Next button is enabled and says something other
// than `before` (the next page is up); returns its text.
std::wstring WaitForNextPage(HWND dialog, const std::wstring& before) {
  HWND next = GetDlgItem(dialog, IDOK);
  for (int i = 0; i < 600; ++i) {
    std::wstring text = Text(next);
    if (IsWindowEnabled(next) && !text.empty() && text != before) return text;
    Sleep(100);
  }
  return L"";
}

HWND FindChild(HWND parent, const std::wstring& class_name) {
  struct Search {
    std::wstring name;
    HWND found;
  } search{class_name, nullptr};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (_wcsicmp(ClassOf(window).c_str(), s->name.c_str()) == 0) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RECT RectIn(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Where the text on a button begins and ends, and how far its frame
// reaches in, from a picture of the screen. The face is the commonest colour
// of the picture; a pixel that differs from it is ink. A column inked over
// most of the height is frame (of either side); the text is the ink between
// the frames, two rows clear of the top and bottom frame (whose rounded
// corners reach that far in).
struct Ink {
  int width = 0, left_frame = 0, right_frame = 0, first = -1, last = -1;
  bool operator==(const Ink&) const = default;
};
Ink InkOf(HWND button) {
  RECT rect{};
  GetWindowRect(button, &rect);
  Ink ink;
  ink.width = rect.right - rect.left;
  int width = ink.width, height = rect.bottom - rect.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC picture = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(picture, bitmap);
  BitBlt(picture, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  auto pixel = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x] & 0xffffff; };
  std::map<uint32_t, int> counts;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ++counts[pixel(x, y)];
  uint32_t face = 0;
  int most = 0;
  for (auto [colour, count] : counts)
    if (count > most) face = colour, most = count;
  auto inked = [&](int x, int y) {
    uint32_t c = pixel(x, y);
    int difference = 0;
    for (int shift = 0; shift < 24; shift += 8)
      difference += std::abs(static_cast<int>((c >> shift) & 0xff) - static_cast<int>((face >> shift) & 0xff));
    return difference > 48;
  };
  auto frame_column = [&](int x) {
    int count = 0;
    for (int y = 0; y < height; ++y) count += inked(x, y);
    return 4 * count >= 3 * height;
  };
  auto frame_row = [&](int y) {
    int count = 0;
    for (int x = 0; x < width; ++x) count += inked(x, y);
    return 4 * count >= 3 * width;
  };
  while (ink.left_frame < width && frame_column(ink.left_frame)) ++ink.left_frame;
  while (ink.right_frame < width && frame_column(width - 1 - ink.right_frame)) ++ink.right_frame;
  int top = 0, bottom = 0;
  while (top < height && frame_row(top)) ++top;
  while (bottom < height && frame_row(height - 1 - bottom)) ++bottom;
  for (int y = top + 2; y < height - bottom - 2; ++y) {
    for (int x = ink.left_frame; x < width - ink.right_frame; ++x) {
      if (inked(x, y)) {
        if (ink.first < 0 || x < ink.first) ink.first = x;
        if (x > ink.last) ink.last = x;
      }
    }
  }
  SelectObject(picture, old);
  DeleteObject(bitmap);
  DeleteDC(picture);
  ReleaseDC(nullptr, screen);
  return ink;
}

// Whether the Next button shows its whole text: its ink keeps at least
// kRoom pixels from the button's frame on either side (a text the button
// cuts off runs into the frame), and the button stays clear of Back and
// Cancel. The focus goes to Cancel first, so that no dotted focus rectangle
// is drawn inside Next; the picture is taken again until two in a row agree
// (the button is painted).
constexpr int kRoom = 3;
bool NextButtonHoldsItsText(HWND dialog) {
  HWND next = GetDlgItem(dialog, IDOK);
  PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
  Ink ink, before;
  for (int i = 0; i < 50; ++i) {
    Sleep(200);
    RedrawWindow(next, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Sleep(200);
    ink = InkOf(next);
    if (i > 0 && ink == before) break;
    before = ink;
  }
  RECT back = RectIn(dialog, 3), own = RectIn(dialog, IDOK), cancel = RectIn(dialog, IDCANCEL);
  int room_left = ink.first - ink.left_frame, room_right = ink.width - ink.right_frame - 1 - ink.last;
  Err(L"button " + std::to_wstring(ink.width) + L" px, frames " + std::to_wstring(ink.left_frame) + L" and " +
      std::to_wstring(ink.right_frame) + L" px; text from " + std::to_wstring(ink.first) + L" to " +
      std::to_wstring(ink.last) + L" (room " + std::to_wstring(room_left) + L" and " + std::to_wstring(room_right) +
      L" px); back " + std::to_wstring(back.left) + L".." + std::to_wstring(back.right) + L", next " +
      std::to_wstring(own.left) + L".." + std::to_wstring(own.right) + L", cancel " + std::to_wstring(cancel.left) +
      L".." + std::to_wstring(cancel.right));
  // Dialog units rounded to pixels may let Back and Next share a column.
  return ink.first >= 0 && room_left >= kRoom && room_right >= kRoom && back.right <= own.left + 1 &&
         own.right <= cancel.left;
}

int Pages(const wchar_t* licence_file) {
  HWND setup = WaitForDialog();
  if (setup == nullptr) {
    Out(L"no window");
    return 1;
  }
  Out(L"window: " + Title(setup));
  std::wstring welcome = WaitForNextPage(setup, L"");
  Press(setup, IDOK);
  std::wstring agree = WaitForNextPage(setup, welcome);
  HWND box = FindChild(setup, L"RichEdit20W");
  std::wstring licence = box != nullptr ? Text(box) : L"(no licence box)";
  std::wstring unix_text;
  for (size_t i = 0; i < licence.size(); ++i) {
    if (licence[i] == L'\r') {
      unix_text += L'\n';
      if (i + 1 < licence.size() && licence[i + 1] == L'\n') ++i;
    } else {
      unix_text += licence[i];
    }
  }
  if (FILE* file = _wfopen(licence_file, L"wb")) {
    std::string bytes = Utf8(unix_text);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }
  Out(L"licence page: " + agree);
  Press(setup, IDOK);
  std::wstring install = WaitForNextPage(setup, agree);
  Out(L"folder page: " + install + (NextButtonHoldsItsText(setup) ? L" fits its button" : L" is cut off"));
  Press(setup, IDCANCEL);
  // The question whether to stop the installation: yes.
  HWND question = WaitForDialog(setup);
  if (question != nullptr) Press(question, IDYES);
  Out(WaitUntilGone(setup) ? L"cancelled" : L"still running");
  return 0;
}

int Uninstall() {
  HWND window = WaitForDialog();
  if (window == nullptr) {
    Out(L"no window");
    return 1;
  }
  Out(L"window: " + Title(window));
  if (FindChild(window, L"ComboBox") != nullptr) {  // a language dialog
    Press(window, IDCANCEL);
    WaitUntilGone(window);
    return 0;
  }
  std::wstring confirm = WaitForNextPage(window, L"");
  Press(window, IDOK);
  WaitForNextPage(window, confirm);  // the uninstallation is done: Close
  Press(window, IDOK);
  Out(WaitUntilGone(window) ? L"uninstalled" : L"still running");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"pages" && argc == 3) return Pages(argv[2]);
  if (command == L"uninstall" && argc == 2) return Uninstall();
  Err(L"usage: installer_probe pages LICENCE_FILE | installer_probe uninstall");
  return 2;
}
