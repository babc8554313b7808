// Supplier records: defaults, the stream versions, setters that mark only
// real changes, the password in the keyring, and the supplier list file.
#include "LieferantenTestSupport.h"

#include "foundation/qivStreams.h"
#include "roofparts/TransferStream.h"
#include "trade/Lieferantenliste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Runs the given function on a writer over a memory buffer and returns the bytes. The writer lives
// in an inner block, so it is gone before the buffer is read.
QByteArray Geschrieben(const std::function<void(TQivWriteReader&)>& schreibe)
{
    QBuffer puffer;
    puffer.open(QIODevice::ReadWrite);
    {
        TQivWriteReader writer(&puffer, false);
        schreibe(writer);
    }
    return puffer.data();
}

// The counterpart for reading: the caller owns the supplier it gets back.
std::unique_ptr<TVubSLieferant> Gelesen(const QByteArray& bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&puffer, false);
    reader.RaiseErrors = true;
    return ReadOwnedObject<TVubSLieferant>(reader);
}

// A supplier as class version `version` wrote it, with a main address
// "Alt" and the online strings "s1" to "s7" (the seventh is the password).
QByteArray AlterLieferant(quint8 version, const QString& kennwort = QStringLiteral("s7"))
{
    // The order of the writes is the file format. Each class version adds its fields at the end,
    // so the conditions build on each other: version 3 writes what versions 1 and 2 brought and
    // then its own. Version 5 has the layout of version 4, but its password string is read as a
    // reference to the keyring.
    return Geschrieben([&](TQivWriteReader& w) {
        TVubSLieferant kopf;
        w.WriteInteger(qint32(TVubSLieferant::StaticClass.ClassNumUpper()));
        // The version has to be set before the base part is saved, so that the stream carries the
        // old number and the reader picks the matching branch.
        kopf.SetClassVersion(TVubSLieferant::StaticClass, version);
        // The qualified call writes just the base part. The supplier's own Save would add the
        // fields of the present version.
        kopf.TVubStammBase::Save(w);
        w.WriteString(QStringLiteral("L-1"));
        w.WriteString(QStringLiteral("K-1"));
        TVubAdresse anschrift;
        anschrift.Set(TVubAdresse::Name1, QStringLiteral("Alt"));
        w.WriteObject(&anschrift);
        // An empty list stands for the further addresses; it must be written even so, because the
        // reader expects an object at this place.
        TVubStammBase weitere;
        w.WriteObject(&weitere);
        if (version >= 1)
            for (const QString& s : {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"),
                                     QStringLiteral("s4"), QStringLiteral("s5"), QStringLiteral("s6"), kennwort})
                w.WriteString(s);
        if (version >= 2)
            w.WriteString(QStringLiteral("art.dat"));
        if (version >= 3) {
            // The byte is the code of the inquiry system; 2 is read back as psSylvestrix.
            w.WriteByte(2);
            w.WriteString(QStringLiteral("/tausch/"));
        }
        if (version >= 4)
            w.WriteInteger(30);
    });
}

// The object is taken by plain reference, as saving changes it: its modified mark is cleared.
QByteArray Objekt(TQivPersistent& objekt)
{
    return ObjektStreamBytes(objekt);
}

} // namespace

TEST_F(LieferantenFixture, ANewSupplierHasTheDefaults)
{
    TVubSLieferant l;
    EXPECT_EQ(l.PreisanfrageSystem, psUnbekannt);
    EXPECT_EQ(l.Austauschverzeichnis, StandardAustauschverzeichnis());
    EXPECT_TRUE(l.Austauschverzeichnis.endsWith(QLatin1Char('/')));
    EXPECT_EQ(l.Timeout, 100);
    EXPECT_EQ(l.Anschriften->Count(), 0);
    for (const QString& feld : l.Anschrift->Felder)
        EXPECT_TRUE(feld.isEmpty());
    // A new supplier counts as modified from the start, although none of its fields has been set.
    EXPECT_TRUE(l.IsModified());
    // The table is indexed by the code, so the order of its entries must not change: stored files
    // hold the number and not the name.
    EXPECT_EQ(PreisanfrageSystemNamen[2], QStringLiteral("Grossa Phönix (Sylvestrix)"));
    EXPECT_EQ(PreisanfrageSystemNamen[12], QStringLiteral("Reserviert"));
}

TEST_F(LieferantenFixture, OldVersionsReadWithTheirDefaults)
{
    struct Fall {
        quint8 version;
        int code;
        QString ordner;
        int timeout;
        QString server;
        QString artNrDatei;
    };
    // Each row shows which fields a version brought and what stands in for those it lacks. Before
    // version 3 the system is psObis, not the psUnbekannt of a new supplier, the folder is the
    // standard one, and before version 4 the time-out is 100.
    const Fall faelle[] = {
        {0, psObis, StandardAustauschverzeichnis(), 100, QString(), QString()},
        {1, psObis, StandardAustauschverzeichnis(), 100, QStringLiteral("s1"), QString()},
        {2, psObis, StandardAustauschverzeichnis(), 100, QStringLiteral("s1"), QStringLiteral("art.dat")},
        {3, psSylvestrix, QStringLiteral("/tausch/"), 100, QStringLiteral("s1"), QStringLiteral("art.dat")},
        {4, psSylvestrix, QStringLiteral("/tausch/"), 30, QStringLiteral("s1"), QStringLiteral("art.dat")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        const auto l = Gelesen(AlterLieferant(f.version));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Name(), QStringLiteral("Alt"));
        EXPECT_EQ(l->Kundennummer, QStringLiteral("K-1"));
        EXPECT_EQ(l->PreisanfrageSystem, f.code);
        EXPECT_EQ(l->Austauschverzeichnis, f.ordner);
        EXPECT_EQ(l->Timeout, f.timeout);
        EXPECT_EQ(l->Server, f.server);
        // The user name is the sixth of the online strings and the password the seventh. All seven
        // came with version 1, so version 0 leaves them empty.
        EXPECT_EQ(l->Benutzer, f.version >= 1 ? QStringLiteral("s6") : QString());
        EXPECT_EQ(l->Kennwort, f.version >= 1 ? QStringLiteral("s7") : QString());
        EXPECT_EQ(l->ArtNrDatei, f.artNrDatei);
        // Filling in defaults for an old version does not count as a change, so merely opening
        // such a file gives no reason to save it.
        EXPECT_FALSE(l->IsModified());
    }
}

TEST_F(LieferantenFixture, SettersMarkOnlyRealChanges)
{
    TVubSLieferant l;
    l.Anschriften->Add(new TVubAdresse);
    // The marks sit on several objects: the supplier, its main address, the list of further
    // addresses and the address in it. All are cleared, because IsModified also reports changes
    // further down.
    const auto sauber = [&] {
        l.SetModifiedAll(false);
        l.Anschrift->SetModifiedAll(false);
        l.Anschriften->SetModifiedAll(false);
        l.Anschriften->Child(0)->SetModified(false);
    };
    sauber();
    // Each setter gets the value already present, and the town is set to the empty text it had, so
    // nothing may be marked.
    l.SetServer(l.Server);
    l.SetTimeout(l.Timeout);
    l.SetPreisanfrageSystem(l.PreisanfrageSystem);
    l.Anschrift->Set(TVubAdresse::Ort, QString());
    EXPECT_FALSE(l.IsModified());
    l.SetTimeout(0);
    EXPECT_TRUE(l.IsModified());
    // Without this the mark left by the time-out would still be set, and the next check would pass
    // whatever the address did.
    sauber();
    l.Anschrift->Set(TVubAdresse::Ort, QStringLiteral("Köln"));
    EXPECT_TRUE(l.IsModified()) << "a change of the main address counts";
    sauber();
    static_cast<TVubAdresse*>(l.Anschriften->Child(0))->Set(TVubAdresse::Bemerkung, QStringLiteral("x"));
    EXPECT_TRUE(l.IsModified()) << "a change of a further address counts";
}

TEST_F(LieferantenFixture, ArtNrDateiKeepsTheFileName)
{
    TVubSLieferant l;
    // Both kinds of separator must be understood on every platform, since a stored path may come
    // from another system. A bare name passes through unchanged.
    for (const QString& pfad : {QStringLiteral("/home/a/daten/artikel.csv"), QStringLiteral("C:\\Obis\\artikel.csv"),
                                QStringLiteral("artikel.csv")}) {
        l.SetArtNrDatei(pfad);
        EXPECT_EQ(l.ArtNrDatei, QStringLiteral("artikel.csv")) << pfad.toStdString();
    }
}

TEST_F(LieferantenFixture, SavedAndLoadedEqualFieldByField)
{
    TVubSLieferant l;
    l.SetLieferantennummer(QStringLiteral("70011"));
    l.SetKundennummer(QStringLiteral("K 42"));
    // Every field gets a text with its own index, so two fields swapped in the stream would show
    // up. The umlauts test the encoding as well.
    for (int i = 0; i < TVubAdresse::FeldAnzahl; ++i)
        l.Anschrift->Set(TVubAdresse::Feld(i), QStringLiteral("Haupt %1 äöü").arg(i));
    for (int n = 0; n < 2; ++n) {
        auto* a = new TVubAdresse;
        for (int i = 0; i < TVubAdresse::FeldAnzahl; ++i)
            a->Set(TVubAdresse::Feld(i), QStringLiteral("Weitere %1/%2").arg(n).arg(i));
        l.Anschriften->Add(a);
    }
    l.SetServer(QStringLiteral("srv"));
    l.SetProxy(QStringLiteral("prx"));
    l.SetReserve(QStringLiteral("res"));
    l.SetMandant(QStringLiteral("m"));
    l.SetBetrieb(QStringLiteral("b"));
    l.SetBenutzer(QStringLiteral("u"));
    l.SetKennwort(QStringLiteral("geheim"));
    l.SetArtNrDatei(QStringLiteral("a.dat"));
    l.SetPreisanfrageSystem(psSylvestrix);
    l.SetAustauschverzeichnis(QStringLiteral("/srv/tausch/"));
    // A negative time-out is stored and read back as it is, without being corrected.
    l.SetTimeout(-5);

    const QByteArray bytes = Objekt(l);
    // Writing has cleared the mark on the original, and the copy read from the bytes starts
    // unmarked too.
    EXPECT_FALSE(l.IsModified());
    const auto g = Gelesen(bytes);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Lieferantennummer, l.Lieferantennummer);
    EXPECT_EQ(g->Kundennummer, l.Kundennummer);
    EXPECT_EQ(g->Anschrift->Felder, l.Anschrift->Felder);
    ASSERT_EQ(g->Anschriften->Count(), 2);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(static_cast<TVubAdresse*>(g->Anschriften->Child(n))->Felder,
                  static_cast<TVubAdresse*>(l.Anschriften->Child(n))->Felder);
    EXPECT_EQ(g->Server, l.Server);
    EXPECT_EQ(g->Proxy, l.Proxy);
    EXPECT_EQ(g->Reserve, l.Reserve);
    EXPECT_EQ(g->Mandant, l.Mandant);
    EXPECT_EQ(g->Betrieb, l.Betrieb);
    EXPECT_EQ(g->Benutzer, l.Benutzer);
    // Compared with the literal text, because the password does not travel in the bytes: it comes
    // back by way of the keyring.
    EXPECT_EQ(g->Kennwort, QStringLiteral("geheim"));
    EXPECT_EQ(g->ArtNrDatei, l.ArtNrDatei);
    EXPECT_EQ(g->PreisanfrageSystem, psSylvestrix);
    EXPECT_EQ(g->Austauschverzeichnis, l.Austauschverzeichnis);
    EXPECT_EQ(g->Timeout, -5);
    EXPECT_FALSE(g->IsModified());
}

TEST_F(LieferantenFixture, AnOldPlainPasswordMovesIntoTheKeyringAtTheNextSave)
{
    auto l = Gelesen(AlterLieferant(4, QStringLiteral("Klartext-Kennwort")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Kennwort, QStringLiteral("Klartext-Kennwort"));
    // Saving writes the present version 5, which moves the password to the keyring and leaves its
    // reference in the stream.
    const QByteArray neu = Objekt(*l);
    EXPECT_FALSE(neu.contains("Klartext-Kennwort")) << "the file holds only a reference";
    ASSERT_EQ(keyring->eintraege.size(), 1);
    EXPECT_EQ(keyring->eintraege.first(), QStringLiteral("Klartext-Kennwort"));
    // Reading follows the reference back to the plain text. That the version is now 5 tells the
    // reader to treat the string as a reference.
    const auto wieder = Gelesen(neu);
    EXPECT_EQ(wieder->GetClassVersion(TVubSLieferant::StaticClass), 5);
    EXPECT_EQ(wieder->Kennwort, QStringLiteral("Klartext-Kennwort"));
    // Saving again keeps the one entry.
    (void)Objekt(*wieder);
    // The supplier remembers its reference and uses it again; a new name at each save would leave
    // old entries behind in the keyring.
    EXPECT_EQ(keyring->eintraege.size(), 1);
}

TEST_F(LieferantenFixture, WithoutAKeyringNoPasswordIsStoredAnywhere)
{
    keyring->vorhanden = false;
    TVubSLieferant l;
    l.SetKennwort(QStringLiteral("geheim"));
    // Saving goes on without the keyring. The password is lost for the next session, as it is not
    // written to the file in plain text instead.
    const QByteArray bytes = Objekt(l);
    EXPECT_FALSE(bytes.contains("geheim"));
    EXPECT_TRUE(Gelesen(bytes)->Kennwort.isEmpty());
    TVubSLieferant leer;
    EXPECT_TRUE(Gelesen(Objekt(leer))->Kennwort.isEmpty()) << "an empty password stays empty";
    EXPECT_TRUE(keyring->eintraege.isEmpty());
}

TEST_F(LieferantenFixture, AnUnresolvableReferenceReadsAsEmptyAndIsLogged)
{
    // The first reference has the right form but no entry behind it, the second is no reference at
    // all. Neither may turn up as the password itself.
    for (const QString& verweis : {QStringLiteral("keyring:lieferant/fehlt"), QStringLiteral("irgendwas")}) {
        const auto l = Gelesen(AlterLieferant(5, verweis));
        ASSERT_TRUE(l);
        EXPECT_TRUE(l->Kennwort.isEmpty()) << verweis.toStdString();
        // The time-out stands after the password in the stream, so reading it correctly shows that
        // the failed lookup did not stop or shift the rest.
        EXPECT_EQ(l->Timeout, 30);
    }
    EXPECT_TRUE(ordner.logText().contains(QStringLiteral("Schlüsselbund"))) << ordner.logText().toStdString();
}

TEST_F(LieferantenFixture, TheKeyringOfAHeadlessMachineAnswersAtOnce)
{
    // The real keyring with no session bus, as on a build server.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    // Without the address, and with the runtime folder set to the empty test folder, no session
    // bus can be found by either way, even on a machine where one is running.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", ordner.path().toUtf8());
    auto echter = CreateKeyringSecretStore();
    QElapsedTimer uhr;
    uhr.start();
    // Writing reports failure and reading gives no value, both without an exception. The limit of
    // two seconds for the pair guards against waiting for a bus that does not answer.
    EXPECT_FALSE(echter->Write(QStringLiteral("test"), QStringLiteral("x")));
    EXPECT_FALSE(echter->Read(QStringLiteral("test")).has_value());
    EXPECT_LT(uhr.elapsed(), 2000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    qputenv("XDG_RUNTIME_DIR", laufzeit);
}

// --- the list file ---

TEST_F(LieferantenFixture, TheListFileKeepsTheOrderAndIsWrittenWhole)
{
    EXPECT_EQ(LadeLieferantenliste()->Count(), 0) << "no file gives an empty list";
    TVubStammBase liste;
    for (const char* name : {"Erster", "Zweiter", "Dritter"}) {
        auto* l = new TVubSLieferant;
        l->Anschrift->Set(TVubAdresse::Name1, QString::fromUtf8(name));
        // The list is filled through a raw pointer that the test does not delete, as the list
        // takes over the supplier.
        liste.Add(l);
    }
    SpeichereLieferantenliste(liste);
    // The path must lead into the test folder, so that no real supplier list is touched.
    EXPECT_EQ(QFileInfo(LieferantenlistePfad()).path(), QDir(ordner.path()).filePath(QStringLiteral("Nox")));
    const auto gelesen = LadeLieferantenliste();
    ASSERT_EQ(gelesen->Count(), 3);
    EXPECT_EQ(static_cast<TVubSLieferant*>(gelesen->Child(2))->Name(), QStringLiteral("Dritter"));
}

TEST_F(LieferantenFixture, ADamagedListIsKeptAsDefektAndReportedOnce)
{
    TVubStammBase liste;
    liste.Add(new TVubSLieferant);
    SpeichereLieferantenliste(liste);
    const QByteArray ganz = ReadFileBytes(LieferantenlistePfad());
    // Seven bytes are cut from the end, so the file starts properly and breaks off inside its
    // content.
    const QByteArray kaputt = ganz.left(ganz.size() - 7);
    WriteFileBytes(LieferantenlistePfad(), kaputt);
    QString meldung;
    EXPECT_EQ(LadeLieferantenliste(&meldung)->Count(), 0);
    EXPECT_TRUE(meldung.contains(QStringLiteral(".defekt"))) << meldung.toStdString();
    // The damaged bytes are kept unchanged under the new name, so that nothing in them is lost to
    // a later save.
    EXPECT_EQ(ReadFileBytes(LieferantenlistePfad() + QStringLiteral(".defekt")), kaputt);
    EXPECT_FALSE(QFileInfo::exists(LieferantenlistePfad()));
    meldung.clear();
    // The file has been moved away, so this call takes the way for a missing file: an empty list
    // and no message.
    EXPECT_EQ(LadeLieferantenliste(&meldung)->Count(), 0);
    EXPECT_TRUE(meldung.isEmpty()) << "told once";
}

TEST_F(LieferantenFixture, ReadingRefusesWhatIsNoList)
{
    TVubSLieferant l;
    // These bytes are a valid stream of the wrong class, so the reader has to check what it has
    // read and not merely that reading worked.
    const QByteArray einzeln = Objekt(l);
    EXPECT_THROW(LeseLieferantenliste(einzeln), EReadError) << "a single supplier is no list";
    // The length is given because the literal contains zero bytes, at the first of which the array
    // would otherwise end.
    EXPECT_THROW(LeseLieferantenliste(QByteArray("\x05\x00\x00\x00XYZAB", 9)), EReadError);
    // Empty input is an error here, whereas a missing file gives an empty list: a file of no bytes
    // is damaged, not new.
    EXPECT_THROW(LeseLieferantenliste(QByteArray()), EReadError);
}
