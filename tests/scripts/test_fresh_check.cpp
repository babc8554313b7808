// The fresh-system check takes its package mirrors from the machine's own
// apt sources: the one-line and the deb822 form, in apt's order of files,
// only what apt itself would read.
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// What one run of the script left behind: its exit code, the two addresses from standard output
// and the text from standard error. Status starts at -1, and an address the script does not print
// stays an empty string, which the tests compare as "".
struct TQuellen {
    int Status = -1;
    QString Mirror, Security, Fehler;
};

// "scripts/fresh-check --quellen" over a folder in place of /etc/apt.
TQuellen Quellen(const QString& aptEtc)
{
    // The script runs as a separate process with a changed copy of this process's environment, so
    // the test's own environment stays as it is.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables may be set on the machine that runs the tests. They are taken out so that the
    // result can come only from the files in the folder.
    env.remove(QStringLiteral("FRESH_MIRROR"));
    env.remove(QStringLiteral("FRESH_SECURITY_MIRROR"));
    // Points the script at the test's folder, so the real apt sources of the machine play no part.
    env.insert(QStringLiteral("FRESH_APT_ETC"), aptEtc);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral(HUBRIN_SCRIPTS "/fresh-check"),
             QStringLiteral("--quellen")});
    // An EXPECT, because googletest's ASSERT macros return without a value and so cannot be used
    // in a function that returns one. Exit code and output are read only after this wait of up to
    // 30 seconds.
    EXPECT_TRUE(p.waitForFinished(30000));
    TQuellen q;
    q.Status = p.exitCode();
    // Only lines with one of the two prefixes count and other output is ignored. If a prefix came
    // twice, the later line would win.
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        // 7 is the length of "MIRROR=", just as 9 below is that of "SECURITY=". The two have to
        // change along with the prefixes.
        if (zeile.startsWith(QLatin1String("MIRROR=")))
            q.Mirror = zeile.mid(7);
        if (zeile.startsWith(QLatin1String("SECURITY=")))
            q.Security = zeile.mid(9);
    }
    // Trimming drops the final line break, so that the message can be compared as a whole.
    q.Fehler = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return q;
}

using TDateien = std::vector<std::pair<const char*, const char*>>;

} // namespace

// Each case writes its files into a new folder, runs the script over it and compares both
// addresses. An empty expected security address goes together with exit code 0: a missing security
// source is no error, unlike a missing main one.
TEST(FreshCheckQuellen, TheMirrorsAreTheMachinesOwn)
{
    // In the fourth case each line but one is ruled out for a reason of its own, such as a
    // comment, deb-src, another suite, no main component, an address that is not http, Enabled: no
    // or a foreign file ending. Two usable files remain, and a.list wins over b.list. In the last
    // case one entry names both suites, so its first address, c.example, serves as mirror and as
    // security mirror.
    const struct {
        const char* fall;
        TDateien dateien;
        const char* mirror;
        const char* security;
    } faelle[] = {
        {"one-line form",
         {{"sources.list", "deb http://spiegel.example/debian bookworm main contrib\n"
                           "deb http://spiegel.example/debian bookworm-updates main\n"
                           "deb http://spiegel.example/debian-security bookworm-security main\n"}},
         "http://spiegel.example/debian", "http://spiegel.example/debian-security"},
        {"deb822 form with comments, as Debian writes it",
         {{"sources.list.d/debian.sources", "Types: deb\n"
                                            "# http://archiv.example/debian/20250520T000000Z\n"
                                            "URIs: http://a.example/debian\n"
                                            "Suites: bookworm bookworm-updates\n"
                                            "Components: main\n"
                                            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
                                            "\n"
                                            "Types: deb\n"
                                            "URIs: http://a.example/debian-security\n"
                                            "Suites: bookworm-security\n"
                                            "Components: main\n"}},
         "http://a.example/debian", "http://a.example/debian-security"},
        {"options in brackets, a trailing slash, https",
         {{"sources.list", "deb [arch=amd64 signed-by=/usr/share/keyrings/x.gpg] https://b.example/debian/ bookworm main\n"}},
         "https://b.example/debian", ""},
        {"what apt does not read or a fresh root cannot use",
         {{"sources.list", "# deb http://alt.example/debian bookworm main\n"
                           "deb-src http://quellen.example/debian bookworm main\n"
                           "deb http://alt.example/debian bullseye main\n"
                           "deb http://zusatz.example/debian bookworm-backports main\n"
                           "deb http://teile.example/debian bookworm contrib non-free\n"
                           "deb cdrom:[Debian 12]/ bookworm main\n"
                           "deb mirror+file:/etc/apt/mirrors.txt bookworm main\n"},
          {"sources.list.d/aus.sources", "Types: deb\nEnabled: no\nURIs: http://aus.example/debian\nSuites: bookworm\nComponents: main\n"},
          {"sources.list.d/debian.sources.disabled-by-farm", "Types: deb\nURIs: http://farm.example/debian\nSuites: bookworm bookworm-security\nComponents: main\n"},
          {"sources.list.d/b.list", "deb http://zweite.example/debian bookworm main\n"},
          {"sources.list.d/a.list", "deb http://erste.example/debian bookworm main\n"}},
         "http://erste.example/debian", ""},
        {"several addresses and a field over two lines",
         {{"sources.list.d/x.sources", "Types: deb deb-src\nURIs: http://c.example/debian\n http://d.example/debian\n"
                                       "Suites: bookworm-security\n bookworm\nComponents: contrib main\n"}},
         "http://c.example/debian", "http://c.example/debian"},
    };
    for (const auto& f : faelle) {
        // Adds the case's title to each failure in this round; the comparisons alone would not
        // tell which case failed.
        SCOPED_TRACE(f.fall);
        // Created inside the loop, so that files of an earlier case cannot supply a mirror for
        // this one.
        testsupport::TempFolder apt;
        // Several cases put files below this folder, so it is made before they are written. The
        // others run with an empty one.
        QDir().mkpath(apt.file(QStringLiteral("sources.list.d")));
        // Files are written in the order of the row. The fourth case lists b.list before a.list,
        // so its result shows that the name decides and not the order of creation.
        for (const auto& [name, text] : f.dateien)
            testsupport::WriteFileBytes(apt.file(QString::fromUtf8(name)), text);
        const TQuellen q = Quellen(apt.path());
        EXPECT_EQ(q.Status, 0) << q.Fehler.toStdString();
        EXPECT_EQ(q.Mirror.toStdString(), f.mirror);
        EXPECT_EQ(q.Security.toStdString(), f.security);
    }
}

// The only source offers another suite, so there is no mirror to report: exit code 1, nothing on
// the mirror line and a message that names the searched folder and the variable that can supply a
// mirror instead.
TEST(FreshCheckQuellen, WithoutASourceOfTheSuiteTheCheckSaysSo)
{
    testsupport::TempFolder apt;
    testsupport::WriteFileBytes(apt.file(QStringLiteral("sources.list")), "deb http://alt.example/ubuntu jammy main\n");
    const TQuellen q = Quellen(apt.path());
    EXPECT_EQ(q.Status, 1) << q.Fehler.toStdString();
    EXPECT_EQ(q.Mirror.toStdString(), "");
    // The whole text is compared, including the temporary folder's path, which shows that the
    // script reports the folder it was given and not a fixed /etc/apt.
    EXPECT_EQ(q.Fehler.toStdString(), QStringLiteral("fresh-check: keine Paketquelle für bookworm (main) in %1; FRESH_MIRROR nennt eine")
                                          .arg(apt.path())
                                          .toStdString());
}
