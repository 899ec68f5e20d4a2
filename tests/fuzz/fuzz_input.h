#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every harness shares: a home folder of its own, and the input split into its leading lines.
namespace zq::fuzz {

// Made once for the whole run, so that the parsers' files and the settings they find stay in it.
inline const QString& temporaryHome()
{
    static const QTemporaryDir folder;
    static const QString path = [] {
        qputenv("ZQ_HOME", QFile::encodeName(folder.path()));
        return folder.path();
    }();
    return path;
}

// Takes lines off the front of the input, so that one input can choose a filter or a key as well as the text.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
    {
    }

    QByteArray line()
    {
        const qsizetype end = m_rest.indexOf('\n');
        const QByteArray taken = end < 0 ? m_rest : m_rest.left(end);
        m_rest = end < 0 ? QByteArray() : m_rest.mid(end + 1);
        return taken;
    }
    const QByteArray& rest() const { return m_rest; }

private:
    QByteArray m_rest;
};

// A broken promise of the parser: libFuzzer keeps the input that led here.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

} // namespace zq::fuzz
