// The price-request dialog offscreen, with its dialogs, the opener and the
// browser replaced.
#include "GaebTestSupport.h"

#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "lv/LVFormulare.h"
#include "lv/Artikelsummen.h"
#include "trade/IdsSitzung.h"
#include "trade/ui/PreisAnfrageU.h"
#include "trade/vubStammTypes.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <thread>

namespace {

struct TGeoeffnet {
    QStringList urls;
};

// The fixture swaps process-wide hooks for lambdas that answer at once and record what they were
// given. A test drives the form through its click handlers and then checks these records, the
// form's messages and the prices in the article list.
class PreisanfrageForm : public GaebProjektFixture {
protected:
    void SetUp() override
    {
        GaebProjektFixture::SetUp();
        VubStammTypesInitialization();
        // PreisanfrageDialoge() hands out a reference to the shared set of dialogs, so the copy
        // has to be taken before the assignments below overwrite it.
        alt = PreisanfrageDialoge();
        altOpen = OpenUrlHook;
        // The slash is deliberate: file names expected further down read "Haus 1-2", so each of
        // them also checks the replaced separator.
        projekt->Name = QStringLiteral("Haus 1/2");
        dreiArtikel(QStringLiteral("C-3"));
        TPreisanfrageDialoge& d = PreisanfrageDialoge();
        // Records the full proposed path but returns one with the same file name in the fixture's
        // folder. A test can check the proposal while the file itself lands in the test folder.
        d.Speichern = [this](QWidget*, const QString&, const QString&, const QString& v, const QString&) {
            vorschlaege << v;
            return ordner.file(QFileInfo(v).fileName());
        };
        d.Ordner = [this](QWidget*, const QString&, const QString&) { return ordner.path(); };
        // Reads the member at the time of the call, so a test can set oeffnen after SetUp. Until
        // then the answer is an empty name.
        d.Oeffnen = [this](QWidget*, const QString&, const QString&, const QString&) { return oeffnen; };
        // Notes which names were offered and answers as a user who cancels.
        d.Auswahl = [this](QWidget*, const QString&, const QString&, const QStringList& l) -> std::optional<QString> {
            auswahl << l;
            return std::nullopt;
        };
        d.Passwort = [](QWidget*, const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("pw"); };
        d.Hinweis = [this](QWidget*, QMessageBox::Icon, const QString& t) { hinweise << t; };
        // Returning true reports a successful start. The browser callback runs inside this call,
        // before the form gets control back, so it must defer or hand off anything that depends on
        // the form's later waiting.
        OpenUrlHook = [this](const QUrl& u) {
            geoeffnet << u.toString();
            if (browser)
                browser(u);
            return true;
        };
        form = std::make_unique<TPreisanfrageForm>();
        form->Vorbereiten(liste);
        form->cbMail->setChecked(false);
    }
    void TearDown() override
    {
        // The form goes first, while the replaced hooks and the fixture's articles still exist.
        form.reset();
        // The lambdas capture this fixture; left in place, they would point to a destroyed object
        // in the next test.
        PreisanfrageDialoge() = alt;
        OpenUrlHook = altOpen;
        GaebProjektFixture::TearDown();
    }
    // Gives the form a supplier, whose ownership passes to it. As the tests below use the codes, 1
    // is the login at a wholesaler's system, 2 the exchange of files in a folder and 3 the web
    // shop; 0, 4, 7 and 12 have no channel.
    void lieferant(int system, const QString& server = QStringLiteral("https://shop.example/ids"))
    {
        auto l = std::make_unique<TVubSLieferant>();
        l->PreisanfrageSystem = quint8(system);
        l->Server = server;
        form->SetLieferant(std::move(l));
    }

    TPreisanfrageDialoge alt;
    std::function<bool(const QUrl&)> altOpen;
    std::unique_ptr<TPreisanfrageForm> form;
    QStringList vorschlaege, hinweise, geoeffnet, auswahl;
    QString oeffnen;
    std::function<void(const QUrl&)> browser;
};

// One request over a fresh connection; the body of the answer.
QByteArray Hole(const QUrl& url, const QByteArray& methode = "GET", const QByteArray& inhalt = {})
{
    // Uses the blocking socket calls, which need no event loop, so the function can run in a plain
    // std::thread.
    QTcpSocket s;
    s.connectToHost(url.host(), quint16(url.port()));
    if (!s.waitForConnected(5000))
        return {};
    // Sends the path alone, without a query. Content-Length is written for a GET too, as 0.
    s.write(methode + ' ' + url.path().toLatin1() + " HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: " +
            QByteArray::number(inhalt.size()) + "\r\n\r\n" + inhalt);
    QByteArray alles;
    // The answer's own length is not evaluated: reading ends when the peer closes the connection
    // or sends nothing for five seconds.
    while (s.waitForReadyRead(5000))
        alles += s.readAll();
    // The blank line after the headers takes four bytes, and the body starts behind them.
    return alles.mid(alles.indexOf("\r\n\r\n") + 4);
}

} // namespace

TEST_F(PreisanfrageForm, FileChannelsWithoutSupplier)
{
    EXPECT_FALSE(form->BitBtn1->isEnabled());
    form->DateiClick(QStringLiteral("csv"));
    ASSERT_EQ(vorschlaege.size(), 1);
    EXPECT_EQ(QFileInfo(vorschlaege[0]).fileName(), QStringLiteral("Preisanfrage Haus 1-2.csv"));
    EXPECT_TRUE(QFileInfo::exists(ordner.file(QStringLiteral("Preisanfrage Haus 1-2.csv"))));
    // The canonical path resolves symbolic links, which a temporary folder's path may contain; the
    // comparison is between strings, so both have to be spelled alike.
    EXPECT_EQ(geoeffnet, QStringList{QUrl::fromLocalFile(QFileInfo(ordner.path()).canonicalFilePath()).toString()})
        << "CSV opens the folder";
    EXPECT_TRUE(form->Meldungen().last().startsWith(QLatin1String("Preisanfrage gespeichert: ")));

    geoeffnet.clear();
    form->DateiClick(QStringLiteral("xlsx"));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].endsWith(QLatin1String("/Preisanfrage Haus 1-2.xlsx"))) << geoeffnet[0].toStdString()
        << " XLSX opens the file";

    for (const char* art : {"x93", "edi", "ugl"}) {
        // A successful export ends with the same wording for every format. Without the count, the
        // line left by the previous format could pass for a new one.
        const int vorher = int(form->Meldungen().size());
        form->DateiClick(QLatin1String(art));
        EXPECT_GT(form->Meldungen().size(), vorher) << art;
        EXPECT_TRUE(form->Meldungen().last().startsWith(QLatin1String("Preisanfrage gespeichert: "))) << art;
    }
    EXPECT_TRUE(hinweise.isEmpty()) << hinweise.join(u'\n').toStdString();

    // A second form uses the same replaced dialogs, so its hint arrives in the fixture's list. The
    // check for an empty list just above makes the exact comparison below valid.
    TPreisanfrageForm leer;
    leer.Vorbereiten({});
    leer.DateiClick(QStringLiteral("csv"));
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("Die Artikelliste ist leer.")});
}

// The project name comes from a file: the proposed name keeps the "-" for a
// separator and names no folder by "..", a line break or a separator.
TEST_F(PreisanfrageForm, AProjectNameProposesAFileNameOnly)
{
    // Each ".." and the line break turn into "_", each "/" into "-". So "../../../../tmp/ausbruch"
    // gives four times "_-" and then "tmp-ausbruch", and "Haus", line break, ".." gives "Haus__".
    const struct {
        const char* projekt;
        const char* vorschlag;
    } faelle[] = {
        {"../../../../tmp/ausbruch", "Preisanfrage _-_-_-_-tmp-ausbruch.csv"},
        {"Haus\n..", "Preisanfrage Haus__.csv"},
    };
    for (const auto& f : faelle) {
        projekt->Name = QString::fromUtf8(f.projekt);
        vorschlaege.clear();
        form->DateiClick(QStringLiteral("csv"));
        ASSERT_EQ(vorschlaege.size(), 1);
        EXPECT_EQ(QFileInfo(vorschlaege[0]).fileName(), QString::fromUtf8(f.vorschlag)) << f.projekt;
        // Checks the folder separately: the project name must not move the proposal out of the
        // projects' folder.
        EXPECT_EQ(QFileInfo(vorschlaege[0]).absolutePath(), ProjekteOrdner()) << f.projekt;
    }
}

// Every file dialog of the request starts where the project lies, and a
// project not saved yet where the LV's PDF and GAEB files go: never in the
// program's own folder, which a bare file name would mean.
TEST_F(PreisanfrageForm, TheFileDialogsStartInTheProjectsFolderElseInTheDocuments)
{
    const auto altHook = PreisanfrageHook;
    // Puts the base folder back on leaving the test. The value ends in a slash, as in the PDF
    // test.
    const ScopedChange<QString> basis(BaseFolder, ordner.path() + u'/');
    QDir().mkpath(ordner.path() + QStringLiteral("/Tegmora/CAD/Formulare"));
    QStringList starts;
    TPreisanfrageDialoge& d = PreisanfrageDialoge();
    // An empty result means cancelled, so the channels write nothing and just the starting folder
    // is collected. This dialog receives a proposed file and needs path() to get the folder; the
    // other two receive the folder itself.
    d.Speichern = [&](QWidget*, const QString&, const QString&, const QString& v, const QString&) {
        starts << QFileInfo(v).path();
        return QString();
    };
    d.Ordner = [&](QWidget*, const QString&, const QString& start) {
        starts << start;
        return QString();
    };
    d.Oeffnen = [&](QWidget*, const QString&, const QString&, const QString& start) {
        starts << start;
        return QString();
    };
    const QString gespeichert = ordner.path() + QStringLiteral("/Kunden/Haus Berg.cad");
    for (const QString& datei : {QString(), gespeichert}) {
        SCOPED_TRACE(datei.toStdString());
        // The callback tells the dialog where the project is stored; an empty name stands for a
        // project not saved yet. It holds its own copy of the name.
        InstallPreisanfrageDialog([datei] { return datei; });
        starts.clear();
        for (const char* art : {"csv", "xlsx", "pdf", "x93", "edi", "ugl"})
            form->DateiClick(QLatin1String(art));
        form->X94Click();
        const QString erwartet = datei.isEmpty() ? ProjekteOrdner() : ordner.path() + QStringLiteral("/Kunden");
        // Six file channels and the offer import make seven entries, all equal, so the order of
        // the channels does not matter.
        EXPECT_EQ(starts, QStringList(7, erwartet));
    }
    // Drops the test's callback first; the old hook goes back last because installing sets the
    // hook.
    InstallPreisanfrageDialog({});
    PreisanfrageHook = altHook;
}

// An article the material list has no quantity of is asked for in no
// channel; the count says so.
TEST_F(PreisanfrageForm, AnArticleWithoutQuantityIsNotRequested)
{
    artikel(QStringLiteral("C-9"), QStringLiteral("Absetzcontainer"), 0);
    // A tiny remainder such as 1e-9 has to count as no quantity, just like an exact 0.
    artikel(QStringLiteral("C-10"), QStringLiteral("Rest"), 1e-9);
    // The two articles joined the list after SetUp had prepared the form, so it is prepared again.
    // Of the five articles now in the list, three are counted.
    form->Vorbereiten(liste);
    EXPECT_EQ(form->Meldungen().first(), QStringLiteral("3 Artikel für Preisanfrage"));
    form->DateiClick(QStringLiteral("csv"));
    QFile csv(ordner.file(QStringLiteral("Preisanfrage Haus 1-2.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // This positive check gives the two below their meaning, as an empty file would satisfy them
    // as well.
    EXPECT_TRUE(text.contains(QStringLiteral("Dritter"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Absetzcontainer"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Rest"))) << text.toStdString();

    TPreisanfrageForm nurNull;
    // Indices 3 and 4 are the two articles added above. A list that is filled but has nothing to
    // request gives the same hint as an empty one.
    nurNull.Vorbereiten({liste[3], liste[4]});
    hinweise.clear();
    nurNull.DateiClick(QStringLiteral("csv"));
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("Die Artikelliste ist leer.")});
}

// "Schließen" closes once the dialog has done its work: a request file
// written or an offer read, with or without a supplier.
TEST_F(PreisanfrageForm, CloseIsOpenOnceAFileIsWrittenOrAnOfferRead)
{
    EXPECT_FALSE(form->BitBtn2->isEnabled()) << "nothing done yet";
    form->DateiClick(QStringLiteral("csv"));
    EXPECT_TRUE(form->BitBtn2->isEnabled()) << "after the export";

    // Preparing again starts a new round and takes back the permission to close.
    form->Vorbereiten(liste);
    EXPECT_FALSE(form->BitBtn2->isEnabled()) << "a new round";
    // A small EDIFACT offer with a price for article B-2, enough to count as an offer read.
    oeffnen = schreibe(QStringLiteral("angebot.x94"),
                       "UNA:+.? '\nUNB+UNOC:3+X:14+Y:ZZ+240305:1407+R'UNH+1+QUOTES:D:01B:UN:EAN008'BGM+310+ANG-1+9'"
                       "LIN+1'PIA+5+B-2:SA'PRI+AAA:50::1:100'UNS+S'UNT+6+1'UNZ+1+R'");
    form->X94Click();
    EXPECT_TRUE(form->BitBtn2->isEnabled()) << "after the offer";

    form->Vorbereiten(liste);
    PreisanfrageDialoge().Speichern = [](QWidget*, const QString&, const QString&, const QString&, const QString&) {
        return QString();
    };
    form->DateiClick(QStringLiteral("csv"));
    EXPECT_FALSE(form->BitBtn2->isEnabled()) << "a cancelled save wrote nothing";
    // Code 0 has no order channel, yet having a supplier is enough to allow closing.
    lieferant(0);
    EXPECT_TRUE(form->BitBtn2->isEnabled()) << "with a supplier";
}

TEST_F(PreisanfrageForm, PdfTemplates)
{
    const QString alterBasis = BaseFolder;
    // The form templates are looked up below the base folder, so the test alone decides which ones
    // exist there.
    BaseFolder = ordner.path() + u'/';
    QDir().mkpath(ordner.path() + QStringLiteral("/Tegmora/CAD/Formulare"));
    form->DateiClick(QStringLiteral("pdf"));
    EXPECT_TRUE(auswahl.isEmpty()) << "one template, no choice";
    const QString pdf = ordner.file(QStringLiteral("Preisanfrage Haus 1-2.pdf"));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << hinweise.join(u'\n').toStdString();
    EXPECT_EQ(geoeffnet.size(), 1) << "the PDF itself is opened";
    // Otherwise the file from the first export would still be there and spoil the check after the
    // cancelled choice.
    QFile::remove(pdf);

    // The copy adds a second template. Its displayed name is the part between "Preisanfrage_" and
    // ".rtf", here "Kurz".
    QFile::copy(FormularDatei(lvtPreisanfrage, QStringLiteral("Standard")),
                ordner.path() + QStringLiteral("/Tegmora/CAD/Formulare/Preisanfrage_Kurz.rtf"));
    form->DateiClick(QStringLiteral("pdf"));
    EXPECT_EQ(auswahl, (QStringList{QStringLiteral("Kurz"), QStringLiteral("Standard")}));
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "cancelling the choice writes nothing";
    BaseFolder = alterBasis;
}

TEST_F(PreisanfrageForm, OfferReaderByContent)
{
    // The suffix is .x94 but the content is EDIFACT, so the import succeeds only if the reader is
    // picked by content.
    oeffnen = schreibe(QStringLiteral("angebot.x94"),
                       "UNA:+.? '\nUNB+UNOC:3+X:14+Y:ZZ+240305:1407+R'UNH+1+QUOTES:D:01B:UN:EAN008'BGM+310+ANG-1+9'"
                       "LIN+1'PIA+5+B-2:SA'PRI+AAA:50::1:100'UNS+S'UNT+6+1'UNZ+1+R'");
    form->X94Click();
    EXPECT_TRUE(hinweise.isEmpty()) << hinweise.join(u'\n').toStdString();
    // The amount is taken as written: 50, not divided by the 100 that follows it in the PRI
    // segment.
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 50) << "read as EDIFACT";
    EXPECT_TRUE(form->Meldungen().last().startsWith(QStringLiteral("1 von 3 Preisen übernommen.")));
}

TEST_F(PreisanfrageForm, SystemsWithoutChannel)
{
    for (const int code : {0, 4, 7, 12}) {
        hinweise.clear();
        lieferant(code);
        form->BitBtn1Click();
        EXPECT_EQ(hinweise, QStringList{QStringLiteral("Dieser Art der Preisanfrage ist zur Zeit nicht implementiert")}) << code;
    }
    lieferant(1);
    form->BitBtn1Click();
    // Compares just the last two messages, since preparing the form and setting the supplier may
    // have left lines before them.
    EXPECT_EQ(form->Meldungen().mid(form->Meldungen().size() - 2),
              (QStringList{QStringLiteral("Beim Großhändlersystem anmelden ..."),
                           QStringLiteral("Das Bestellsystem des Großhändlers ist auf diesem Rechner nicht verfügbar.")}))
        << "the default stops at the login and says why";
}

TEST_F(PreisanfrageForm, AnHttpShopIsRefusedBeforeThePassword)
{
    bool gefragt = false;
    // Replaces the fixture's answer to learn whether the question was asked at all; the address
    // has to be refused before that.
    PreisanfrageDialoge().Passwort = [&](QWidget*, const QString&, const QString&) -> std::optional<QString> {
        gefragt = true;
        return QStringLiteral("pw");
    };
    lieferant(3, QStringLiteral("http://shop.example"));
    EXPECT_NO_THROW(form->BitBtn1Click()) << "a warning, not a program fault";
    const QString text = QStringLiteral("Die Shop-URL muss mit https:// beginnen (Lieferant bearbeiten).");
    EXPECT_EQ(hinweise, QStringList{text});
    EXPECT_EQ(form->Meldungen().last(), text);
    EXPECT_FALSE(gefragt);
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(PreisanfrageForm, WithoutABrowserTheStartAddressIsShown)
{
    lieferant(3);
    // The click on cancel is scheduled here because BitBtn1Click returns only after its wait has
    // ended. The timer fires from the event loop that runs meanwhile. Returning false reports that
    // no browser could be started.
    OpenUrlHook = [this](const QUrl&) {
        QTimer::singleShot(200, form->BitBtn3, &QPushButton::click);
        return false;
    };
    form->BitBtn1Click();
    const QStringList m = form->Meldungen();
    ASSERT_GE(m.size(), 2);
    // The port differs from run to run, so the comparison stops at the colon before it.
    EXPECT_TRUE(m[m.size() - 2].startsWith(QStringLiteral("Der Browser konnte nicht geöffnet werden. Bitte diese Adresse im "
                                                          "Browser öffnen: http://127.0.0.1:")))
        << m.join(u'\n').toStdString();
    EXPECT_EQ(m.last(), QStringLiteral("Abbruch durch Anwender - Empfänger beendet."));
}

TEST_F(PreisanfrageForm, TheFileExchangeShowsItsLinesWhileItWaits)
{
    // Built by hand, because this channel also needs an exchange folder and a timeout.
    auto l = std::make_unique<TVubSLieferant>();
    l->PreisanfrageSystem = 2;
    l->Austauschverzeichnis = ordner.path();
    l->Timeout = 5;
    form->SetLieferant(std::move(l));
    QStringList waehrend;
    // Plays the wholesaler: it runs while BitBtn1Click is waiting, finds the request and puts the
    // answer beside it. The messages are copied first, to show which lines were already visible
    // during the wait.
    QTimer::singleShot(300, form.get(), [&] {
        waehrend = form->Meldungen();
        const QStringList anfragen = QDir(ordner.path()).entryList({QStringLiteral("*.PAF")}, QDir::Files);
        ASSERT_EQ(anfragen.size(), 1);
        QString ziel = QDir(ordner.path()).filePath(anfragen.first());
        // Cuts off ".PAF", so the answer carries the request's base name: "X.PAF" is answered by
        // "X.APF".
        ziel.chop(4);
        QFile f(ziel + QStringLiteral(".APF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The price has a decimal comma; "12,40" for B-2 must arrive as 12.4 in the second
        // article.
        f.write("1;\r\nH;x;\r\nH;x;\r\nP;B-2;5;m;100;12,40\r\n");
    });
    form->BitBtn1Click();
    ASSERT_FALSE(waehrend.isEmpty()) << "the wait let the timer run";
    EXPECT_EQ(waehrend.last(), QStringLiteral("Ergebnis wird ausgewertet ..."));
    EXPECT_FALSE(waehrend[0].isEmpty());
    // It ends as the offer and the shop do: how many prices came.
    const QStringList m = form->Meldungen();
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m[m.size() - 2], QStringLiteral("Fertig"));
    EXPECT_TRUE(m.last().startsWith(QStringLiteral("1 von 3 Preisen übernommen."))) << m.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 12.4);
    // Lines already shown during the wait must not be added again at the end.
    EXPECT_EQ(m.count(QStringLiteral("Ergebnis wird ausgewertet ...")), 1) << "every line once";
}

TEST_F(PreisanfrageForm, TheChosenSupplierIsNamed)
{
    // The fixture leaves this dialog alone, so the test supplies its own; TearDown restores it
    // with the rest of the set.
    PreisanfrageDialoge().LieferantWaehlen = [](QWidget*) {
        auto l = std::make_unique<TVubSLieferant>();
        l->PreisanfrageSystem = 3;
        return l;
    };
    form->Button1Click();
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    EXPECT_EQ(form->Meldungen().last(), QStringLiteral("Lieferant: ") + form->Lieferant()->Name());
}

TEST_F(PreisanfrageForm, CancelInTheShopWait)
{
    lieferant(3);
    // Deferred by a timer so that the click falls into the wait for the shop, which begins after
    // this callback has returned.
    browser = [this](const QUrl&) { QTimer::singleShot(200, form->BitBtn3, &QPushButton::click); };
    form->BitBtn1Click();
    EXPECT_EQ(form->Meldungen().last(), QStringLiteral("Abbruch durch Anwender - Empfänger beendet."));
    // The value -7 marks a price nobody has touched; a cancelled round must leave it in every
    // article.
    for (TArtikelItem* a : liste)
        EXPECT_DOUBLE_EQ(a->Preis, -7);
    EXPECT_TRUE(form->BitBtn1->isEnabled()) << "the controls come back";
}

TEST_F(PreisanfrageForm, NoBasketWithinTheWaitEndsTheReceiver)
{
    lieferant(3);
    // Shortens the wait for this test. No browser callback is set, so no basket ever comes. The
    // message expected below still says 30 minutes, as its wording does not follow this value.
    const ScopedChange<int> kurz(IdsWartezeit, 300);
    form->BitBtn1Click();
    EXPECT_EQ(form->Meldungen().last(), QStringLiteral("Keine Rückgabe innerhalb von 30 Minuten - Empfänger beendet."));
    for (TArtikelItem* a : liste)
        EXPECT_DOUBLE_EQ(a->Preis, -7);
    EXPECT_TRUE(form->BitBtn1->isEnabled()) << "the controls come back";
}

TEST_F(PreisanfrageForm, AFullShopRound)
{
    lieferant(3);
    // Declared outside the callback, because the thread outlives it and has to be joined at the
    // end.
    std::thread shop;
    browser = [&](const QUrl& start) {
        // Hole blocks until it has an answer, and the receiver can serve it only once this
        // callback has returned and the form is waiting; hence the separate thread. The address is
        // copied because the reference ends with the call.
        shop = std::thread([start] {
            const QString seite = QString::fromUtf8(Hole(start));
            // The start page carries the return address in its hookurl field, and the basket is
            // posted there as a shop would do.
            const QString hook = QRegularExpression(QStringLiteral("name=\"hookurl\" value=\"([^\"]+)\"")).match(seite).captured(1);
            Hole(QUrl(hook), "POST",
                 "<Warenkorb><WarenkorbInfo><Version>2.5</Version></WarenkorbInfo><Order><OrderItem><RefItems><Customer>1"
                 "</Customer></RefItems><ArtNo>A-1</ArtNo><NetPrice>9.5</NetPrice></OrderItem></Order></Warenkorb>");
        });
    };
    form->BitBtn1Click();
    // Joined before leaving the test, since destroying a thread that is still joinable ends the
    // program.
    shop.join();
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 9.5);
    // The basket named just the first article; the others keep their old price.
    EXPECT_DOUBLE_EQ(liste[1]->Preis, -7);
    EXPECT_TRUE(form->Meldungen().last().startsWith(QStringLiteral("1 von 3 Preisen übernommen."))) << form->Meldungen().join(u'\n').toStdString();
}

TEST_F(PreisanfrageForm, TheArticlePageReachesTheDialog)
{
    const auto altHook = PreisanfrageHook;
    InstallPreisanfrageDialog([] { return QString(); });
    // Checks that installing provides a callable hook, without calling it and so without opening a
    // dialog.
    EXPECT_TRUE(static_cast<bool>(PreisanfrageHook));
    PreisanfrageHook = altHook;
}
