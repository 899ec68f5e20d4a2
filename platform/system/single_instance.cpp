/*
 * Opens a lock file named after the program in the home folder, without emptying it. The file is a
 * member, so its handle stays open with the object.
 */
#include "platform/system/single_instance.h"

#include "platform/runtime/error.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace zq {

SingleInstanceLock::SingleInstanceLock(const QString& programName)
    : m_file(nativePathFromHome(programName + ".lock"))
{
    if (!m_file.open(QIODevice::Append))
        throw Error(errors::FileAccess,
                    "ファイルを開けません。(" + m_file.fileName() + ") " + m_file.errorString());
    m_held = lockExclusively(m_file.handle(), {});
}

} // namespace zq
