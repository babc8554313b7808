#include "project/Eindeckungsvorgaben.h"

#include "foundation/platformPaths.h"
#include "project/StreamObjekte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

std::function<RProjektUmgebung()> ProjektUmgebungHook;

RProjektUmgebung ProjektUmgebung()
{
    if (ProjektUmgebungHook)
        return ProjektUmgebungHook();
    RProjektUmgebung u;
    if (QCoreApplication::instance())
        u.Argumente = QCoreApplication::arguments().mid(1);
    u.ProgrammDatei = ProgramFilePath();
    u.Heute = QDate::currentDate();
    return u;
}

namespace {

QString normalisiert(const QString& pfad)
{
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// The file as it exists, its name looked up without regard to case (files
// named on Windows); empty when there is none.
QString vorhandeneDatei(const QString& pfad)
{
    const QFileInfo info(QDir::cleanPath(pfad));
    if (info.isFile())
        return info.filePath();
    const QDir ordner = info.dir();
    if (!ordner.exists())
        return {};
    for (const QString& name : ordner.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return ordner.filePath(name);
    return {};
}

QString mitEndungStd(const QString& datei)
{
    const QFileInfo info(datei);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".std"));
}

} // namespace

QString BenutzerStandardDatei(const QString& programmDatei)
{
    return QDir(UserConfigFolder()).filePath(QFileInfo(programmDatei).completeBaseName() + QStringLiteral(".std"));
}

QString ProgrammStandardDatei(const QString& programmDatei)
{
    if (programmDatei.isEmpty())
        return {};
    if (QString d = vorhandeneDatei(BenutzerStandardDatei(programmDatei)); !d.isEmpty())
        return d;
    return vorhandeneDatei(mitEndungStd(programmDatei));
}

QString WaehleStandardDatei(const QStringList& argumente, const QString& programmDatei)
{
    const QString arg = argumente.isEmpty() ? QString() : normalisiert(argumente.first());
    if (QFileInfo(arg).suffix().toLower() != QStringLiteral("pl2"))
        return ProgrammStandardDatei(programmDatei);
    if (!arg.toLower().contains(QStringLiteral("eindeckung")))
        return {};
    const QString ordner = QFileInfo(arg).path();
    for (const QString& kandidat : {mitEndungStd(arg), ordner + QStringLiteral("/Standard.std"),
                                    ordner + QStringLiteral("/../Standard.std")})
        if (QString d = vorhandeneDatei(kandidat); !d.isEmpty())
            return d;
    return ProgrammStandardDatei(programmDatei);
}

bool LeseEindeckungsvorgaben(QIODevice& geraet, REindeckungsvorgaben& vorgaben)
{
    REindeckungsvorgaben gelesen;
    try {
        TQivWriteReader reader(&geraet, false);
        // Every error ends the read here; nothing is shown or half kept.
        reader.RaiseErrors = true;
        gelesen.AbrissSchichten = LeseObjekt<TCADBase>(reader, TCADBase());
        gelesen.NeueindeckungSchichten = LeseObjekt<TCADBase>(reader, TCADBase());
        gelesen.GewaehlteVarianten.Load(reader);
    } catch (const std::exception&) {
        vorgaben.AbrissSchichten = std::make_unique<TCADBase>();
        vorgaben.NeueindeckungSchichten = std::make_unique<TCADBase>();
        vorgaben.GewaehlteVarianten.Clear();
        return false;
    }
    if (!gelesen.AbrissSchichten)
        gelesen.AbrissSchichten = std::make_unique<TCADBase>();
    if (!gelesen.NeueindeckungSchichten)
        gelesen.NeueindeckungSchichten = std::make_unique<TCADBase>();
    vorgaben = std::move(gelesen);
    return true;
}

bool LeseEindeckungsvorgaben(const QString& datei, REindeckungsvorgaben& vorgaben)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly)) {
        vorgaben = REindeckungsvorgaben{std::make_unique<TCADBase>(), std::make_unique<TCADBase>(), {}};
        return false;
    }
    return LeseEindeckungsvorgaben(file, vorgaben);
}

void SchreibeEindeckungsvorgaben(QIODevice& geraet, TCADBase& abriss, TCADBase& neueindeckung,
                                 const TWerteTabelle& varianten)
{
    TQivWriteReader writer(&geraet, false);
    writer.WriteObject(&abriss);
    writer.WriteObject(&neueindeckung);
    varianten.Save(writer);
}
