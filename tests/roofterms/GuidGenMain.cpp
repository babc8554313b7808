// Writes the roof-location GUID table: roofterms_guidgen <path of aufmasskonstanten_guids.inc>
#include "AufmassGuidGenerator.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Exit code 2 means a wrong number of arguments, 1 a file that cannot be opened.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: roofterms_guidgen <aufmasskonstanten_guids.inc>\n");
        return 2;
    }
    QFile datei(QString::fromLocal8Bit(argv[1]));
    // Truncate empties an existing table first, so a shorter new one leaves no old rows behind.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    datei.write(ErzeugeAufmassGuidTabelle().toUtf8());
    return 0;
}
