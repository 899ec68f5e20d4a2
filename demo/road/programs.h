#pragma once

#include <QProcess>

#include <functional>
#include <optional>

namespace zq::demo {

// From here on Ctrl-C only sets a flag, and a program whose parent ends becomes our child. When the object
// goes, so has every program that was started, directly or not.
class Supervisor {
public:
    Supervisor();
    ~Supervisor();
    Q_DISABLE_COPY_MOVE(Supervisor)

    static bool interrupted();
};

// A child that the terminal's Ctrl-C does not reach, so that it can be ended in good order.
class Program final : public QProcess {
public:
    // Fails when it cannot be started. Unless it is captured, its output is ours.
    Program(const QString& path, const QStringList& arguments, bool captureOutput = false);
    ~Program() override;

    bool runs() const { return state() != NotRunning; }
};

// An X server without a monitor, and a window manager on it. DISPLAY names it from here on.
class VirtualScreen {
public:
    VirtualScreen();

private:
    Program m_server;
    std::optional<Program> m_windowManager;
};

// The ids of the processes whose folder under /proc matches.
QList<int> processesWhere(const std::function<bool(const QString& folder)>& matches);

// Processes events until the condition holds; false if it does not within a minute.
bool eventually(const std::function<bool()>& condition);
// The same, but fails instead, naming what it waited for, and also on Ctrl-C.
void await(const QString& what, const std::function<bool()>& condition);

[[noreturn]] void fail(const QString& why);
void say(const QString& line);

} // namespace zq::demo
