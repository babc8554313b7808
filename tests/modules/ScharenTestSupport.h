#pragma once
// While it lives, "user.ini" and "scharensysteme.ini" lie in a folder of the
// test's own and the seam systems and defaults are read afresh.

#include "foundation/UserIniU.h"
#include "modules/ScharenSystemU.h"

#include <QDir>
#include <QFileInfo>

class ScharenKonfiguration {
public:
    explicit ScharenKonfiguration(const QString& ordner) : m_alt(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", ordner.toUtf8());
        QDir().mkpath(QFileInfo(GetUserIniPath()).absolutePath());
        ResetScharenSysteme();
    }
    ~ScharenKonfiguration()
    {
        ResetScharenSysteme();
        qputenv("XDG_CONFIG_HOME", m_alt);
    }
    ScharenKonfiguration(const ScharenKonfiguration&) = delete;
    ScharenKonfiguration& operator=(const ScharenKonfiguration&) = delete;
    QString Systeme() const { return QDir(ScharenSystemePfad()).filePath(QStringLiteral("scharensysteme.ini")); }

private:
    QByteArray m_alt;
};
