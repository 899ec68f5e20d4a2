#include "platform/system/settings_store.h"

#include "platform/system/ini_document.h"
#include "platform/system/paths.h"

namespace zq {
namespace {

// Not QSettings, which would escape the Japanese names past recognition in a file that users may edit.
constexpr auto encoding = IniDocument::Encoding::Utf8;

QString file()
{
    return nativePathFromHome("settings.ini");
}

} // namespace

SettingsSection::SettingsSection(const QString& application, const QString& section)
    : m_name(application + u'\\' + section)
{
}

QString SettingsSection::read(const QString& key, const QString& fallback) const
{
    const auto value = IniDocument::load(file(), encoding).value(m_name, key);
    return value ? QString::fromUtf8(*value) : fallback;
}

void SettingsSection::write(const QMap<QString, QString>& values) const
{
    IniDocument::update(file(), encoding, [&](IniDocument& document) {
        for (const auto& [key, value] : values.asKeyValueRange())
            document.setValue(m_name, key, value);
    });
}

} // namespace zq
