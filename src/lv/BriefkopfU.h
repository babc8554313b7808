#pragma once
// The letterhead and footer of the PDF forms: logo, sender and contact
// blocks made from the company data, free footer lines and clickable links.
// Kept per user in section "Briefkopf" of "user.ini", the company data in
// section "Anwender", the logo as "briefkopf_logo.png" in the forms folder.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct TBriefkopfLink {
    QString Titel;
    QString URL;
};

class TBriefkopf {
public:
    bool Aktiv = true;
    QByteArray Logo; // the whole PNG file; empty for none
    qint32 LogoPos = 2; // 0 left, 1 centre, 2 right
    double LogoBreiteMm = 60;
    double LogoHoeheMm = 25;
    QString Absender; // lines joined by CR LF
    QString Kontakt;
    QString FussZeilen;
    std::vector<TBriefkopfLink> Links;
    bool AufFolgeseiten = false;

    void LoadFromIni(const QString& iniPath, const QString& logoFolder);
    // Writes the logo through a ".tmp" file renamed over the old one, then
    // rewrites section "Briefkopf" (never "Anwender").
    void SaveToIni(const QString& iniPath, const QString& logoFolder) const;
    bool IsEmpty() const;
    int FooterRowCount() const;
    void LoadLogoFile(const QString& fileName);
    bool SaveLogoFile(const QString& fileName) const;
};

// Null when the file does not exist, the letterhead is switched off or it
// holds nothing to show.
std::unique_ptr<TBriefkopf> LoadActiveBriefkopf(const QString& iniPath, const QString& logoFolder);

QString BuildSenderBlock(const QString& firma, const QString& vorname, const QString& name, const QString& strasse,
                         const QString& lkz, const QString& plz, const QString& ort);
QString BuildContactBlock(const QString& telefon, const QString& telefax, const QString& mobil, const QString& email);
