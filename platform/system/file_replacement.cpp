#include "platform/system/file_replacement.h"

#include "platform/runtime/error.h"

namespace zq {
namespace {

constexpr qsizetype bufferSize = 1 << 20;

} // namespace

FileReplacement::FileReplacement(const QString& path) : m_path(path), m_file(path)
{
    // Unbuffered, because commit overlooks a failure of its own last flush and would keep a cut file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    m_pending.reserve(bufferSize);
}

void FileReplacement::write(const QByteArray& bytes)
{
    m_pending += bytes;
    if (m_pending.size() >= bufferSize)
        writePending();
}

void FileReplacement::commit()
{
    writePending();
    if (!m_file.commit())
        fail();
}

void FileReplacement::writePending()
{
    if (m_file.write(m_pending) != m_pending.size())
        fail();
    m_pending.resize(0); // keeps its room
}

void FileReplacement::fail()
{
    throw Error(errors::FileAccess, "ファイルに書き込めません。(" + m_path + ") " + m_file.errorString());
}

} // namespace zq
