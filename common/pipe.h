#pragma once

#include <QString>

// A parent program of the family holds a pipe on the bet manager's standard input, and writes "END" to it.
namespace zq {

class mdlPipeClient {
public:
    // Takes standard input over if it is a pipe. A test hands in the read end of a pipe of its own.
    void PipeOpen(int descriptor = 0);
    // What has arrived since the last call. Never waits; empty also when the input is no pipe.
    QString PipeRead() const;
    void PipeClose();

private:
    int StdInputHandle = -1;
};

inline constexpr int defaultShowMode = -1;

// mdlOwPipeServer, the parent's side: starts a program, without a shell, with a new pipe as its standard
// input, which is also this process's own from then on. The write end is the caller's to close. With wait, it
// returns when the program has ended and lets events run meanwhile; without, the caller may collect it with
// waitpid. This platform cannot pass a show mode on, so the program always chooses its own window state.
bool ExecPipe(const QString& commandLine, qint64& processId, int& writeEnd, int showMode = defaultShowMode,
              bool wait = false);

} // namespace zq
