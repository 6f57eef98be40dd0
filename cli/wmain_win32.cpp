// Windows' entry: the command line arrives as UTF-16 and is handed on as
// UTF-8, so that an amount or a style word typed in Chinese reaches the tool
// as it does on Linux. The standard streams are binary: the bytes written
// are the bytes the Linux tool writes, LF and all, and CR LF input is read
// as the line reader expects it.
#include "console_win32.h"
#include "main.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string utf8Of(const wchar_t* text) {
    const int length = static_cast<int>(std::wcslen(text));
    if (length == 0)
        return {};
    // An unpaired surrogate becomes U+FFFD, which the tool then refuses as
    // it refuses any text that is not an amount.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    quenlith::cli::UseConsoleForMessages();

    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 1; i < argc; ++i)
        arguments.push_back(utf8Of(argv[i]));
    std::vector<const char*> pointers;
    pointers.reserve(arguments.size());
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());

    const int status = quenlith::cli::Main(pointers);
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}
