// The program-wide opener of documents and web addresses, in its checked form.
#include "foundation/Logfile.h"
#include "foundation/platformShell.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture that puts a recorder in place of OpenUrlHook. OpenDokument decides about an address or
// path, and what it lets through lands in geoeffnet instead of in a real viewer. The tests can
// therefore tell a refusal, which leaves the list empty, from an opening.
class OpenDokumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alt = OpenUrlHook;
        OpenUrlHook = [this](const QUrl& url) {
            geoeffnet << url;
            return true;
        };
    }
    void TearDown() override { OpenUrlHook = m_alt; }

    // Writes the same shell script under any name and returns its path. As the content is equal,
    // the tests see the effect of the name and the execute permission alone.
    QString Datei(const char* name, bool ausfuehrbar = false)
    {
        const QString pfad = tmp.file(QString::fromUtf8(name));
        testsupport::WriteFileBytes(pfad, "#!/bin/sh\necho x\n");
        // The execute bits are added to the permissions the file already has, so it stays readable
        // and writable as before.
        if (ausfuehrbar)
            QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return pfad;
    }

    testsupport::TempFolder tmp;
    QList<QUrl> geoeffnet;

private:
    std::function<bool(const QUrl&)> m_alt;
};

TEST_F(OpenDokumentTest, WebAddressesAndDocumentFilesOpen)
{
    EXPECT_TRUE(OpenDokument(QStringLiteral("https://hersteller.example/blatt.pdf")));
    // Blanks around an address do not prevent it from being opened.
    EXPECT_TRUE(OpenDokument(QStringLiteral(" http://hersteller.example/info ")));
    // The extension is recognised in capitals too.
    const QString pdf = Datei("Datenblatt.PDF");
    EXPECT_TRUE(OpenDokument(pdf));
    const QString html = Datei("index.html");
    EXPECT_TRUE(OpenDokument(html));
    // Checked with ASSERT because the lines below read the list by index.
    ASSERT_EQ(geoeffnet.size(), 4);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("https://hersteller.example/blatt.pdf")));
    EXPECT_EQ(geoeffnet[2], QUrl::fromLocalFile(pdf));
    EXPECT_EQ(geoeffnet[3], QUrl::fromLocalFile(html));
}

TEST_F(OpenDokumentTest, ProgramsScriptsOtherSchemesAndFoldersAreRefusedAndLogged)
{
    const QString script = Datei("start.sh", true);
    const QString desktop = Datei("Programm.desktop");
    // An allowed extension does not help a file that may be executed.
    const QString ausfuehrbaresPdf = Datei("tarnung.pdf", true);
    const QString ohneEndung = Datei("programm", true);
    // A link with a document's name to a script.
    const QString link = tmp.file(QStringLiteral("link.pdf"));
    // The target is not executable and the link has an allowed extension, so the refusal must come
    // from the target's own name.
    ASSERT_TRUE(QFile::link(Datei("ziel.sh"), link));
    const QString faelle[] = {
        script, desktop, ausfuehrbaresPdf, ohneEndung, link, tmp.path(), tmp.file(QStringLiteral("fehlt.pdf")),
        QStringLiteral("file://") + Datei("lokal.pdf"), QStringLiteral("ftp://server.example/a.pdf"),
        QStringLiteral("javascript:alert(1)"), QStringLiteral("smb://server/freigabe/a.pdf"),
        QStringLiteral("mailto:info@hersteller.example"), QString(),
    };
    for (const QString& f : faelle)
        EXPECT_FALSE(OpenDokument(f)) << f.toStdString();
    // A refusal must happen before the hook is called, not merely return false afterwards.
    EXPECT_TRUE(geoeffnet.isEmpty());
    const QString log = tmp.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("Dokument nicht geöffnet: ") + script)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Adresse nicht geöffnet: ftp://server.example/a.pdf")));
}

} // namespace

// The system's opener says whether it worked: xdg-open without a browser or
// a program for the file ends with an error ("no method available"), and
// without xdg-open there is no opener at all.
TEST(SystemOeffnen, AnOpenerThatFailsOrIsMissingIsNoSuccess)
{
    testsupport::TempFolder ordner;
    const QByteArray alterPfad = qgetenv("PATH");
    // With the temporary folder as the whole search path, no installed xdg-open can be found. The
    // scripts still run, since they name /bin/sh in full and use nothing but shell built-ins.
    qputenv("PATH", QFile::encodeName(ordner.path()));
    const QString skript = ordner.file(QStringLiteral("xdg-open"));
    const QUrl adresse(QStringLiteral("http://127.0.0.1:4711/start"));
    // The row without a script must come first, because the file written by a later row stays in
    // the folder. The last script ends with 0 only if its first argument is exactly the address,
    // so it also checks the hand-over.
    const struct {
        const char* inhalt;
        bool geoeffnet;
    } faelle[] = {
        {nullptr, false},
        {"#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", false},
        {"#!/bin/sh\n[ \"$1\" = 'http://127.0.0.1:4711/start' ] || exit 1\nexit 0\n", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.inhalt ? fall.inhalt : "ohne xdg-open");
        if (fall.inhalt) {
            testsupport::WriteFileBytes(skript, fall.inhalt);
            QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        EXPECT_EQ(SystemOeffnen(adresse), fall.geoeffnet);
    }
    // The checks in the loop are EXPECTs and do not leave the test, so a failed row still gets
    // here and later tests find the usual PATH.
    qputenv("PATH", alterPfad);
}
