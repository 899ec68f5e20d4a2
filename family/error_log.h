#pragma once

#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"

#include <QString>

#include <utility>

namespace zq {

// The log that the family's programs share. A report is one line in code page 932, with tabs between time,
// program, form, procedure, kind (INFO or ERROR), error number and description.
class OwErrLog {
public:
    explicit OwErrLog(Clock clock = systemClock()) : m_clock(std::move(clock)) {}

    // A relative name is in the home folder. Only a file that is missing or holds nothing but log lines is
    // written; any other is left as it is, and the lines go to standard error.
    void LogFile(const QString& path)
    {
        m_file = path;
        m_refusalTold = false;
    }
    // The lines to keep; the oldest go. A limit below 1 keeps all.
    void LogLimit(int lines) { m_limit = lines; }
    void ProgramName(const QString& name) { m_program = name; }
    void FormName(const QString& name) { m_form = name; }

    // Called from error handlers, so it never fails. An error also goes to standard error, and so does any
    // line that the log does not take, before LogFile among them. An error marked as reported has its line
    // already, and writes none.
    void Report(const Error& error, const QString& procedure, bool information = false) noexcept;
    void inform(const QString& text, const QString& procedure) noexcept;
    // For a caller that must tell the user why a routine, having reported it, gave its failure value.
    const Error& lastReport() const { return m_lastReport; }

    // Runs the body of a procedure; an error is reported under its name and gives false.
    template <typename Body>
    bool trap(const QString& procedure, Body&& body)
    {
        return trap(procedure, false, [&] {
            std::forward<Body>(body)();
            return true;
        });
    }

    // The same for a procedure with a result; an error gives the failure value.
    template <typename Result, typename Body>
    Result trap(const QString& procedure, Result failureValue, Body&& body)
    {
        try {
            return std::forward<Body>(body)();
        } catch (...) {
            Report(currentError(), procedure);
            return failureValue;
        }
    }

private:
    Clock m_clock;
    QString m_file;
    bool m_refusalTold = false;
    int m_limit = 0;
    QString m_program;
    QString m_form;
    Error m_lastReport{0, {}};
};

} // namespace zq
