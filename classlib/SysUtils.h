#pragma once
// Exceptions, file and path queries, conversions, dates and the command line.
#include <cstdint>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const { return FMessage; }
    virtual const char* ClassName() const { return "Exception"; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// What is reported of a thrown object that is no std::exception.
inline constexpr char UnknownExceptionText[] = "Nieznany wyjątek.";

#define CLASSLIB_EXCEPTION(Name, Base)                               \
    class Name : public Base {                                       \
    public:                                                          \
        using Base::Base;                                            \
        const char* ClassName() const override { return #Name; }     \
    };

// The silent exception: the default handler never reports it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
    const char* ClassName() const override { return "EAbort"; }
};
CLASSLIB_EXCEPTION(EConvertError, Exception)
CLASSLIB_EXCEPTION(EStreamError, Exception)
CLASSLIB_EXCEPTION(EFCreateError, EStreamError)
CLASSLIB_EXCEPTION(EFOpenError, EStreamError)
CLASSLIB_EXCEPTION(EWriteError, EStreamError)
CLASSLIB_EXCEPTION(EReadError, EStreamError)
CLASSLIB_EXCEPTION(EOutOfResources, Exception)
CLASSLIB_EXCEPTION(EResNotFound, Exception)
CLASSLIB_EXCEPTION(EInvalidOperation, Exception)
CLASSLIB_EXCEPTION(EListError, Exception)

[[noreturn]] void Abort();

// Files and paths. A directory never counts as a file.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
std::string ExtractFileName(const std::string& path);   // after the last '\' or ':'
std::string ExtractFilePath(const std::string& path);   // up to and including it
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// Text.
std::string Trim(const std::string& s);          // drops characters 0..32 at both ends
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
std::string UpperCaseAZ(const std::string& s);   // only a..z
std::string AnsiUpperCase(const std::string& s); // the locale's ANSI upper-casing
std::string IntToStr(int64_t value);
// Whole numbers as the class library reads them: blanks, then a signed decimal,
// or an unsigned hexadecimal after "$", "x", "X", "0x" or "0X"; nothing may follow.
bool TryStrToInt(const std::string& s, int32_t& value);
int32_t StrToIntDef(const std::string& s, int32_t def);

// Dates: days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;
TDateTime Now();
// Last-write time in local time as a DOS date-time (two-second steps); -1 when missing.
int32_t FileAge(const std::string& path);
TDateTime FileDateToDateTime(int32_t fileDate);
std::string DateToStr(TDateTime value);      // the user's short date
std::string DateTimeToStr(TDateTime value);  // short date, blank, long time (no time at midnight)

// The system's text for a Windows error code, exactly as FormatMessageA gives it
// (closing line break included); empty when the system has none, and GetLastError
// then tells why.
std::string SysErrorMessage(uint32_t code);

// The command line as the platform splits it; argument 0 is the program.
int ParamCount();
std::string ParamStr(int index);

// The report of an exception nobody caught: a task-modal message box.
void ShowException(const std::exception& e);
// Runs a program body; an escaping exception (EAbort included) is reported
// and gives exit code 1, otherwise 0.
int RunProgram(void (*body)());
