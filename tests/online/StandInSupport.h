#pragma once
// Stand-ins for outside programs (ffmpeg, the converter, the recorder):
// small shell scripts the tests write themselves, so no real tool runs.
#include <QFile>
#include <QString>

// Writes an executable "#!/bin/sh" script with the body.
inline QString WriteStandIn(const QString& path, const QByteArray& body)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
