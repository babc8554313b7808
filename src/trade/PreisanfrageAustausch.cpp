/*
 * Asks a wholesaler program for prices by exchanging files in a folder. TauschePreisanfrage runs
 * the whole exchange: it checks the folder, picks a free base name, writes the request and renames
 * it to its final name, then looks for the answer until it is there or the time is up, and hands
 * its bytes to SetzeAustauschAntwort. The folder check has to come before the first write. A
 * time-out is reported by -1, while a bad folder, a rejected answer file or wrong content raises.
 */
#include "trade/PreisanfrageAustausch.h"

#include "datapool/vubTitel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/platformDateien.h"
#include "trade/Anfragehilfen.h"
#include "trade/vubStammTypes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kWarteschrittMs = 100;
// The largest number that fits the five digits of the file name.
constexpr int kMaxBasisnummer = 99999;

// The wholesaler program reads the regional settings of a German desktop.
const TFormatSettings& Deutsch()
{
    static const TFormatSettings fs = TFormatSettings::German();
    return fs;
}

// One step of the wait; a local event loop so the program keeps painting.
void Warte(int ms)
{
    // Leaves when the timer fires. User input is held back, but other timers and queued calls
    // still run here, so whatever the caller uses after the wait must survive them.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Keeps the dialog's input off for the wait, also when it ends by an error.
class TEingabeSperre {
public:
    explicit TEingabeSperre(const std::function<void(bool)>& sperre) : m_sperre(sperre)
    {
        if (m_sperre)
            m_sperre(true);
    }
    ~TEingabeSperre()
    {
        if (m_sperre)
            m_sperre(false);
    }
    // A copy would call m_sperre(false) at its own end and release the input while the wait goes
    // on.
    TEingabeSperre(const TEingabeSperre&) = delete;
    TEingabeSperre& operator=(const TEingabeSperre&) = delete;

private:
    std::function<void(bool)> m_sperre;
};

// The price field of an answer line: points are thousands separators, the
// comma is the decimal mark, a blank ends the number ("1.234,50 EUR").
double AntwortPreis(const QString& feld)
{
    QString text = feld;
    // "1.234,50 EUR" becomes "1234,50 EUR"; the blank is then at index 7 and "1234,50" is read as
    // 1234.5.
    text.remove(QLatin1Char('.'));
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // Without a blank the whole text is the number, and an unreadable one gives 0 without a
    // message. The dialog below is for text that has a blank.
    if (blank < 0)
        return Dezimalzahl(text, QLatin1Char(',')).value_or(0);
    if (const auto preis = Dezimalzahl(text.left(blank).trimmed(), QLatin1Char(',')))
        return *preis;
    JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Aus der Übergabe %s kann der Preis nicht extrahiert "
                                                            "werden?!?")),
                             {feld}),
                      TMsgDlgType::mtError, mbOK);
    return 0;
}

} // namespace

void PruefeAustauschverzeichnis(const QString& ordner)
{
    const QString pfad = ordner.isEmpty() ? StandardAustauschverzeichnis() : ordner;
    // The folder of our own is made on first use; a folder the user named must exist.
    if (QDir::cleanPath(pfad) == QDir::cleanPath(StandardAustauschverzeichnis()))
        if (const QString fehler = LegeEigenenOrdnerAn(pfad); !fehler.isEmpty())
            throw EFCreateError(fehler);
    // Asked for the default folder too, even when it has just been made. An empty reason means the
    // folder is accepted.
    const QString grund = FremderOrdnerGrund(pfad);
    if (grund.isEmpty())
        return;
    throw EFCreateError(Format(TranslateFormat(QStringLiteral("Die Preisanfrage wird nicht in das Austauschverzeichnis "
                                                              "gestellt: %s Andere Benutzer könnten dort die Anfrage "
                                                              "lesen oder eine Antwort mit eigenen Preisen "
                                                              "unterschieben. Bitte beim Lieferanten ein Verzeichnis "
                                                              "eintragen, das nur Ihnen gehört (zum Beispiel %s).")),
                               {grund, QDir::toNativeSeparators(StandardAustauschverzeichnis())}));
}

TAustauschDateien FreieAustauschDateien(const QString& ordner)
{
    QString pfad = ordner.isEmpty() ? StandardAustauschverzeichnis() : ordner;
    // Without the slash the name would stick to the folder's: "/x/aus_Nox00000" instead of
    // "/x/aus/_Nox00000".
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    // Counts up from "_Nox00000", so the lowest free number is taken and numbers are used again
    // once their files are gone.
    for (int i = 0; i <= kMaxBasisnummer; ++i) {
        TAustauschDateien d{Format(QStringLiteral("%s_Nox%.5d"), {pfad, i})};
        if (!QFileInfo::exists(d.Basis + QStringLiteral(".tmp")) && !QFileInfo::exists(d.Anfrage())
            && !QFileInfo::exists(d.Fertig()) && !QFileInfo::exists(d.Antwort()))
            return d;
    }
    throw EFCreateError(Format(TranslateFormat(QStringLiteral("Im Austauschverzeichnis %s ist kein Name für die "
                                                              "Preisanfrage mehr frei.")),
                               {pfad}));
}

QByteArray AustauschAnfrage(const TArtikelListe& artikel, const QString& kundennummer, const QString& projektName,
                            const QString& projektNummer)
{
    // Three head lines come before the articles. SetzeAustauschAntwort expects as many in the
    // answer and starts at index 3.
    QString text = QStringLiteral("1;\r\n");
    text += Format(QStringLiteral("H;%s;\r\n"), {kundennummer});
    text += Format(QStringLiteral("H;%s;%s\r\n"), {projektName, projektNummer});
    // A quantity of 12.5 is written as "12,500" through Deutsch(). The price base is rounded to a
    // whole number and clamped to ±9e15 first, because converting a double beyond the range of
    // qint64 is undefined. The empty field at the end is where the answer carries its price. Null
    // entries get no line.
    for (const TArtikelItem* a : artikel)
        if (a)
            text += Format(QStringLiteral("P;%s;%.3f;%s;%d;;\r\n"),
                           {a->Artikelnummer, Materialmenge(*a), a->Mengeneinheit,
                            qint64(std::clamp(std::nearbyint(a->Preisbasis), -9e15, 9e15))},
                           Deutsch());
    return text.toUtf8();
}

int SetzeAustauschAntwort(const TArtikelListe& artikel, const QByteArray& bytes, QStringList* log)
{
    // Checked before the bytes are split into lines, so an oversized answer costs no further work.
    if (bytes.size() > MaxAngebotBytes())
        throw Exception(Format(TranslateFormat(QStringLiteral("Die Antwort ist größer als %d Bytes und wird nicht "
                                                              "gelesen.")),
                               {MaxAngebotBytes()}));
    // The 3 stands for the head lines, so the bound on positions holds for article lines alone.
    const std::vector<QByteArray> zeilen = AngebotsZeilen(bytes, kMaxAngebotPositionen + 3);
    const QString version = zeilen.empty() ? QString() : AngebotsText(zeilen[0]);
    if (version != QLatin1String("1;"))
        throw Exception(Format(TranslateFormat(QStringLiteral("Ergebnisdatei nicht in erwarteter Version (%s)")),
                               {version}));
    // All lines first: an unknown article stops the answer before any price.
    std::vector<std::pair<TArtikelItem*, double>> preise;
    // Of the head lines only the version is checked; the two after it are passed over.
    for (size_t i = 3; i < zeilen.size(); ++i) {
        const QString zeile = AngebotsText(zeilen[i]);
        if (zeile.trimmed().isEmpty())
            continue;
        const QStringList felder = zeile.split(QLatin1Char(';'));
        // In "P;4711;12,500;m;1;1.234,50 EUR;" field 1 is the number and field 5 the price.
        // value() gives an empty string for a field that is not there, so a short line does not
        // read out of range.
        const QString nummer = felder.value(1).trimmed();
        TArtikelItem* treffer = FindeArtikel(artikel, nummer);
        if (!treffer)
            throw Exception(Format(TranslateFormat(QStringLiteral("Artikel %s nicht in Artikelliste gefunden")),
                                   {nummer}));
        preise.emplace_back(treffer, AntwortPreis(felder.value(5)));
    }
    int gesetzt = 0;
    // Nothing raises for a bad line any more at this point. When two lines name the same article,
    // the later price stays and both are counted.
    for (auto& [treffer, preis] : preise) {
        // As with every other offer: a negative price is no price.
        if (preis < 0) {
            if (log)
                *log << Format(TranslateFormat(QStringLiteral("  ohne Preis: %s %s")), {treffer->Artikelnummer, treffer->Name});
            continue;
        }
        treffer->Preis = preis;
        ++gesetzt;
    }
    return gesetzt;
}

int TauschePreisanfrage(const TArtikelListe& artikel, const TVubSLieferant& lieferant, const QString& projektName,
                        const QString& projektNummer, QStringList& log, const std::function<void(bool)>& sperre)
{
    log << Translate(QStringLiteral("Erstellen der Preisanfrage ..."));
    PruefeAustauschverzeichnis(lieferant.Austauschverzeichnis);
    const TAustauschDateien dateien = FreieAustauschDateien(lieferant.Austauschverzeichnis);
    // Written under the ".PA" name first; the rename below makes it visible as ".PAF" in one step.
    SaveFileAtomically(dateien.Anfrage(),
                       AustauschAnfrage(artikel, lieferant.Kundennummer, projektName, projektNummer));
    // Only a whole request may be seen by the wholesaler program.
    if (!QFile::rename(dateien.Anfrage(), dateien.Fertig())) {
        // Leaves no request behind that nobody will pick up.
        QFile::remove(dateien.Anfrage());
        throw EFCreateError(Format(TranslateFormat(QStringLiteral("Die Preisanfrage kann nicht als %s bereitgestellt "
                                                                  "werden.")),
                                   {dateien.Fertig()}));
    }
    log << Translate(QStringLiteral("Preisanfrage erstellt, warten auf Antwort ..."));

    // Widened before multiplying: 3000000 seconds are 3000000000 ms, more than 32 bits hold.
    const qint64 grenze = qint64(lieferant.Timeout) * 1000;
    // A negative time-out gives up without looking for an answer. With 0 the loop below still
    // looks once and ends after one step.
    if (grenze < 0) {
        log << Format(TranslateFormat(QStringLiteral("Keine Antwort innerhalb %d Sekunden!, Abbruch")),
                      {lieferant.Timeout});
        QFile::remove(dateien.Fertig());
        return -1;
    }
    log << Translate(QStringLiteral("Ergebnis wird ausgewertet ..."));
    // Declared outside the block, so the bytes outlive the input lock. The lock ends before the
    // evaluation, which may open a dialog of its own.
    TEigeneDatei antwort;
    {
        TEingabeSperre gesperrt(sperre);
        // The time-out bounds the whole wait, however long each step takes.
        const QDeadlineTimer frist(grenze);
        for (;;) {
            antwort = LeseEigeneDatei(dateien.Antwort(), MaxAngebotBytes());
            // Waiting would not help with a rejected file, so this ends at once. The request is
            // taken back, while the answer file is left where it is. A state other than Abgelehnt
            // or Gelesen means another round.
            if (antwort.Stand == TEigeneDatei::Abgelehnt) {
                QFile::remove(dateien.Fertig());
                throw EFOpenError(Translate(QStringLiteral("Die Antwort der Preisanfrage wird nicht gelesen: "))
                                  + antwort.Grund);
            }
            if (antwort.Stand == TEigeneDatei::Gelesen)
                break;
            Warte(kWarteschrittMs);
            if (frist.hasExpired()) {
                // Not thrown: the object only supplies class name and message for the dialog, and
                // the caller gets -1.
                const EFOpenError fehler(Format(TranslateFormat(QStringLiteral("Die Datei \"%s\" kann nicht gelesen "
                                                                               "werden: %s")),
                                                {dateien.Antwort(), antwort.Grund}));
                JournalMessageDlg(Translate(QStringLiteral("Beim Zugriff auf die Antwort der Preisanfrage trat ein "
                                                           "Fehler auf"))
                                      + QStringLiteral("\nKlasse : ") + ExceptionClassName(fehler)
                                      + QStringLiteral("\nMeldung : ") + ExceptionMessage(fehler),
                                  TMsgDlgType::mtError, mbOK);
                // Taken back so that a program starting late does not answer a request nobody
                // waits for.
                QFile::remove(dateien.Fertig());
                return -1;
            }
        }
    }
    // If this raises, both files stay in the folder, and the next exchange moves on to another
    // number because these names are taken.
    const int gesetzt = SetzeAustauschAntwort(artikel, antwort.Bytes, &log);
    QFile::remove(dateien.Fertig());
    QFile::remove(dateien.Antwort());
    log << Translate(QStringLiteral("Fertig"));
    // May be 0 when the answer held no usable price; that differs from the -1 for no answer.
    return gesetzt;
}
