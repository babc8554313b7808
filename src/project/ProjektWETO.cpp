// WETO XML export of the project.
#include "project/ProjektWETO.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "project/Projekt.h"

#include <QDateTime>
#include <QStringConverter>
#include <QTextStream>

namespace {

// Two hyphens would end the comment early.
QString kommentarText(const QString& text)
{
    // Doubled hyphens are split until none is left, since one pass can leave a new pair: "---"
    // turns into "- --" and then into "- - -".
    QString s = text;
    while (s.contains(QStringLiteral("--")))
        s.replace(QStringLiteral("--"), QStringLiteral("- -"));
    // A hyphen at the end gets a blank, so it cannot form a pair with whatever is written behind
    // the text.
    if (s.endsWith(QLatin1Char('-')))
        s += QLatin1Char(' ');
    return s;
}

} // namespace

QString ProjektWetoText(TProjekt& projekt)
{
    // The buildings format with the program's separator.
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    QString text;
    QTextStream datei(&text);
    datei << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
    datei << "<root>\n";
    datei << "<!-- Weto XML Export aus Lirbo\n";
    datei << "Projekt: " << kommentarText(projekt.Name) << '\n';
    datei << "Erstellt am : " << DateTimeToStr(QDateTime::currentDateTime()) << " -->\n";
    for (int i = 0; i < projekt.Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(projekt.Child(i));
        // Dormers and roof windows are children of the project as well, so they are ruled out by
        // type before a building writes its data.
        if (!dach || dynamic_cast<TGaube*>(dach) || dynamic_cast<TDachFenster*>(dach))
            continue;
        dach->WriteWetoXML(datei);
    }
    datei << "</root>\n";
    datei.flush();
    return text;
}

QByteArray WetoLatin1(const QString& text)
{
    QByteArray bytes;
    // Only a starting size: "€" grows to the seven bytes of "&#8364;" outside a comment.
    bytes.reserve(text.size());
    bool imKommentar = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!imKommentar && QStringView(text).mid(i, 4) == u"<!--")
            imKommentar = true;
        else if (imKommentar && QStringView(text).mid(i, 3) == u"-->")
            imKommentar = false;
        // The first 256 Unicode values equal the Latin-1 bytes, so "ä" (0xE4) goes out as the byte
        // 0xE4.
        if (c.unicode() < 256) {
            bytes += char(c.unicode());
            continue;
        }
        char32_t code = c.unicode();
        // A surrogate pair is one character and gives one reference: 0xD83D 0xDE00 becomes
        // "&#128512;". The extra step over the second half keeps it from being written again.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        // A comment knows no references.
        bytes += imKommentar ? QByteArray("?") : "&#" + QByteArray::number(quint32(code)) + ';';
    }
    return bytes;
}

bool ExportiereWetoXML(TProjekt& projekt, const QString& datei)
{
    // Returns false so that both handlers can report and leave in one statement.
    auto melde = [](const QString& klasse, const QString& meldung) {
        WriteLog(QStringLiteral("Export: %1: %2").arg(klasse, meldung), llFehler);
        JournalMessageDlg(Translate(QStringLiteral("Beim Export des Projektes ist ein Fehler aufgetreten!"))
                              + QStringLiteral("\nMeldung: %1\nKlasse: %2").arg(meldung, klasse),
                          TMsgDlgType::mtError, mbOK);
        return false;
    };
    try {
        // The whole text is built before the save begins, so an exception from a building comes
        // before any writing.
        SaveFileAtomically(datei, WetoLatin1(ProjektWetoText(projekt)));
        return true;
    } catch (const Exception& e) {
        return melde(e.ClassName(), e.Message());
    } catch (const std::exception& e) {
        return melde(QStringLiteral("Exception"), QString::fromLocal8Bit(e.what()));
    }
}

void TProjekt::WriteWetoXML(QTextStream& datei)
{
    datei.setEncoding(QStringConverter::Latin1);
    // Going through the bytes first has replaced what Latin-1 cannot hold; each byte then becomes
    // the character of the same value, and the stream's encoder turns it back into that byte.
    datei << QString::fromLatin1(WetoLatin1(ProjektWetoText(*this)));
}
