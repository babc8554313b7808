/*
 * Turns a folder tree of pool files into entries to choose from, and carries variant choices
 * between layer positions and a key table. The path predicates decide by name alone and never open
 * a file; HasSchichtDateien and AddSchichtenFolder apply them while walking the tree, each calling
 * itself for subfolders. ApplyPositionChoices writes one position's choices into existing table
 * entries, while RebuildProjektKeyList discards the table and fills it from the layers. The search
 * for the ".std" file goes from the argument's folder outwards.
 */
#include "datapool/vubSchichtenAufbau.h"

#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/WerteTabelle.h"

#include <QDir>
#include <QFileInfo>

QIV_DEFINE_CLASS(TSchichtItem);

bool SchichtenGeaendert = false;
bool LVVeraltet = false;

namespace {

bool istArchiv(const QString& name)
{
    return name.compare(QLatin1String("archiv"), Qt::CaseInsensitive) == 0;
}

QStringList unterordner(const QString& folder)
{
    QStringList result;
    // "archiv" is left out at each level below the start folder; the start folder itself is not
    // tested.
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!istArchiv(name))
            result << name;
    return result;
}

// The file of that name in the folder, in any case; empty for none.
QString dateiIn(const QString& folder, const QString& name)
{
    // Listing the folder finds "Standard.PL2" for "standard.pl2" even where the file system is
    // case-sensitive.
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(f);
    return {};
}

// A folder's picture is its path with ".jpg", a file's its path with the
// extension changed.
QImage bildZu(const QString& path, bool ordner)
{
    const QFileInfo info(path);
    // A folder name may contain dots, so the suffix is appended: "Dach.alt" gives "Dach.alt.jpg",
    // while the file "rot.neu.pl2" gives "rot.neu.jpg".
    const QString jpg =
        ordner ? path + QStringLiteral(".jpg") : info.dir().filePath(info.completeBaseName() + QStringLiteral(".jpg"));
    return QFileInfo::exists(jpg) ? QImage(jpg) : QImage();
}

bool gleich(const QString& a, const QString& b)
{
    // An empty argument matches nothing, so no entry is preselected.
    return !b.isEmpty() && a.toLower() == b.toLower();
}

// "name=value" lines of the position's variant lines, split.
QList<QPair<QString, QString>> paare(const TVubPosition& position)
{
    QList<QPair<QString, QString>> result;
    for (const QString& line : position.Ausfuehrungen) {
        // Splits at the first "=": "Farbe=a=b" gives "Farbe" and "a=b". Lines without one are
        // dropped; "=x" gives an empty name.
        const int eq = line.indexOf(u'=');
        if (eq >= 0)
            result.append({line.left(eq), line.mid(eq + 1)});
    }
    return result;
}

} // namespace

bool IsSchichtDatei(const QString& path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    // The shared files lend to every covering and the tile data serves the
    // wind suction: none of them is a layer to offer.
    return name.endsWith(QLatin1String(".pl2")) && name != QLatin1String("allgemein.pl2")
           && name != QLatin1String("ziegel.pl2") && !IsDachsystemteilSchicht(path);
}

bool IsAbrissSchichtDatei(const QString& path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    return name.endsWith(QLatin1String(".pl2"))
           && (name.startsWith(QLatin1String("abriss")) || name.startsWith(QStringLiteral("abriß")));
}

bool IsDachsystemteilSchicht(const QString& path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("dachsystemteile.pl2"), Qt::CaseInsensitive) == 0;
}

bool IsEindeckungsSchicht(const QString& path)
{
    // The parts pool may lie in the covering's folder; it covers nothing.
    return path.toLower().contains(QLatin1String("eindeckung")) && !IsDachsystemteilSchicht(path);
}

bool HasSchichtDateien(const QString& folder)
{
    // "standard.pl2" and "abriß.pl2" count here, so a folder with nothing else still gets its
    // entry in the tree.
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (IsSchichtDatei(f))
            return true;
    for (const QString& sub : unterordner(folder))
        if (HasSchichtDateien(QDir(folder).filePath(sub)))
            return true;
    return false;
}

// *vorwahl is written only on a match, so the caller has to set it beforehand. Apart from case,
// argument must be spelled like the paths built from folder.
void AddSchichtenFolder(TVubBase& parent, const QString& folder, const QString& argument, TSchichtItem** vorwahl)
{
    const QDir dir(folder);
    for (const QString& sub : unterordner(folder)) {
        const QString pfad = dir.filePath(sub);
        if (!HasSchichtDateien(pfad))
            continue;
        auto* item = new TSchichtItem;
        item->Name = sub;
        item->Bild = bildZu(pfad, true);
        if (!dateiIn(pfad, QStringLiteral("abriß.pl2")).isEmpty()
            || !dateiIn(pfad, QStringLiteral("standard.pl2")).isEmpty())
            item->Pfad = pfad;
        if (vorwahl && gleich(pfad + QStringLiteral("/standard.pl2"), argument))
            *vorwahl = item;
        parent.Add(item);
        AddSchichtenFolder(*item, pfad, argument, vorwahl);
    }
    for (const QString& f : dir.entryList(QDir::Files)) {
        const QString lower = f.toLower();
        // The folder's own entry stands for these two files, so they get none themselves.
        if (!IsSchichtDatei(f) || lower == QStringLiteral("abriß.pl2") || lower == QLatin1String("standard.pl2"))
            continue;
        auto* item = new TSchichtItem;
        // IsSchichtDatei has ensured the ending ".pl2", hence four characters: "Biber.pl2" gives
        // "Biber".
        item->Name = f.left(f.size() - 4);
        item->Pfad = dir.filePath(f);
        item->Bild = bildZu(item->Pfad, false);
        if (vorwahl && gleich(item->Pfad, argument))
            *vorwahl = item;
        parent.Add(item);
    }
    // Folders and files are sorted together. The casts need every child of parent to be a
    // TSchichtItem, including those added before this call.
    parent.Sort([](TQivPersistent* a, TQivPersistent* b) {
        return static_cast<TSchichtItem*>(a)->Name.toLower().compare(static_cast<TSchichtItem*>(b)->Name.toLower());
    });
}

void ApplyPositionChoices(TWerteTabelle& tabelle, const QString& layerFile, const TVubPosition& position)
{
    const auto liste = paare(position);
    // The value list is replaced whole and a later line wins: "Farbe=rot" followed by "Farbe=blau"
    // leaves "blau".
    for (auto& eintrag : tabelle.Eintraege)
        for (const auto& [name, wert] : liste)
            if (LeistungKeyMatches(eintrag.Schluessel, layerFile, name))
                eintrag.Werte = QStringList{wert};
}

void RebuildProjektKeyList(TWerteTabelle& tabelle, const QList<TVubSchicht*>& neu, const QList<TVubSchicht*>& abriss)
{
    tabelle.Clear();
    for (const QList<TVubSchicht*>* liste : {&neu, &abriss})
        for (const TVubSchicht* schicht : *liste) {
            if (!schicht)
                continue;
            const QString datei = schicht->GetSchichtDatei();
            for (const TVubPosition* p : {schicht->Position.get(), schicht->OrtgangLinks.get(),
                                          schicht->OrtgangRechts.get()}) {
                if (!p)
                    continue;
                for (const auto& [name, wert] : paare(*p)) {
                    if (name.isEmpty())
                        continue;
                    const QString key = MakeLeistungKey(datei, name);
                    // Here the first value stays: "rot" from the new covering is kept when a
                    // demolition layer with the same file has "grau" for the same name.
                    if (tabelle.IndexOf(key) < 0)
                        tabelle.Add(key, {wert});
                }
            }
        }
}

QString StandardDateiZumLaden(const QStringList& argumente, const QString& programmDatei)
{
    if (argumente.size() == 1) {
        QString arg = argumente.first();
        arg.replace(u'\\', u'/');
        const QFileInfo info(arg);
        const QString ordner = info.path();
        // "/p/x/Haus.pl2" tries "/p/x/Haus.std", "/p/x/Standard.std" and "/p/x/../Standard.std",
        // in this order.
        for (const QString& kandidat :
             {info.dir().filePath(info.completeBaseName() + QStringLiteral(".std")),
              ordner + QStringLiteral("/Standard.std"), ordner + QStringLiteral("/../Standard.std")})
            if (QFileInfo::exists(kandidat))
                return QFileInfo(kandidat).absoluteFilePath();
    }
    // An empty answer leads on to BenutzerStandardDatei, whose path is returned without a check
    // that the file exists.
    if (QString eigene = ProgrammStandardDatei(programmDatei); !eigene.isEmpty())
        return eigene;
    return BenutzerStandardDatei(programmDatei);
}
