#pragma once

#include <QMap>
#include <QString>

namespace zq {

// One section of the per-user store, settings.ini in the home folder.
class SettingsSection {
public:
    SettingsSection(const QString& application, const QString& section);

    QString read(const QString& key, const QString& fallback = {}) const;
    // Fails with error 75 when the store cannot be written.
    void write(const QMap<QString, QString>& values) const;

private:
    QString m_name;
};

} // namespace zq
