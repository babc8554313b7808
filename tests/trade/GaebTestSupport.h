#pragma once
// A project with LV titles and positions built by the tests, an article list
// for requests, and the checks every written exchange file must pass.
#include "datapool/vubPosition.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"
#include "datapool/vubTitel.h"
#include "project/Projekt.h"
#include "trade/HaendlerRueckmeldungen.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Settings in memory for one test, with the offer size bound set there.
struct AngebotsgrenzeImSpeicher {
    AngebotsgrenzeImSpeicher() : alt(ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>())) {}
    ~AngebotsgrenzeImSpeicher() { ReplaceCurrentUserSettings(std::move(alt)); }
    void Setze(qint64 bytes) const
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(RegistryKey() + QStringLiteral("\\Preisanfrage"), true));
        reg.WriteInteger(QStringLiteral("MaxAngebotBytes"), int(bytes));
    }
    std::unique_ptr<SettingsStore> alt;
};

class GaebProjektFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        // The files write "." whatever the locale says.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        projekt = std::make_unique<TProjekt>();
        projekt->Infotext.clear();
        AktuellesProjekt = projekt.get();
    }
    void TearDown() override
    {
        AktuellesProjekt = nullptr;
        QLocale::setDefault(QLocale::c());
    }

public:

    TVubTitel* titel(const QString& name)
    {
        auto* t = new TVubTitel;
        t->Name = name;
        projekt->LVTitel->Add(t);
        return t;
    }
    TVubPosition* position(TVubTitel* t, double menge, double preis, const QString& einheit = QStringLiteral("m²"),
                           const QStringList& langtext = {}, const QString& name = QStringLiteral("Kurztext"))
    {
        auto* p = new TVubPosition;
        p->Name = name;
        p->Menge = menge;
        p->VKPreis = preis;
        p->Mengeneinheit = einheit;
        p->Langtext = langtext;
        t->Add(p);
        return p;
    }
    TArtikelItem* artikel(const QString& nummer, const QString& name = QStringLiteral("Artikel"), double menge = 1,
                          const QString& einheit = QStringLiteral("Stk"), double preisbasis = 1)
    {
        auto a = std::make_unique<TArtikelItem>();
        a->Artikelnummer = nummer;
        a->Name = name;
        a->Menge = menge;
        a->Mengeneinheit = einheit;
        a->Preisbasis = preisbasis;
        liste.push_back(a.get());
        artikelHalter.push_back(std::move(a));
        return liste.back();
    }
    // The request of the offer tests; prices -7 show what an offer left alone.
    void dreiArtikel(const QString& dritteNummer)
    {
        artikel(QStringLiteral("A-1"), QStringLiteral("Erster"), 3);
        artikel(QStringLiteral("B-2"), QStringLiteral("Zweiter"), 5, QStringLiteral("m"), 100);
        artikel(dritteNummer, QStringLiteral("Dritter"));
        for (TArtikelItem* a : liste)
            a->Preis = -7;
    }
    QString schreibe(const QString& name, const QByteArray& bytes)
    {
        const QString pfad = ordner.file(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad;
    }

    testsupport::TempFolder ordner;
    std::unique_ptr<TProjekt> projekt;
    std::vector<std::unique_ptr<TArtikelItem>> artikelHalter;
    std::vector<TArtikelItem*> liste;
};

// The supplier feedback store as written, null when there is none.
inline TRueckmeldungJson GespeicherteRueckmeldungen()
{
    QFile f(HaendlerRueckmeldungenPath());
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return TRueckmeldungJson::parse(f.readAll().toStdString());
}

// Well-formed XML whose root is GAEB in the given namespace.
inline void ErwarteGaebXml(const QByteArray& bytes, const char* namensraum)
{
    QXmlStreamReader r(bytes);
    bool wurzel = false;
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement) {
            if (!wurzel) {
                EXPECT_EQ(r.name(), QLatin1String("GAEB"));
                EXPECT_EQ(r.namespaceUri(), QLatin1String(namensraum));
            }
            wurzel = true;
            EXPECT_EQ(r.namespaceUri(), QLatin1String(namensraum)) << r.name().toString().toStdString();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << " line " << r.lineNumber();
    EXPECT_TRUE(wurzel);
}

// Valid against our own schema of what the writer promises.
inline void ErwarteSchemaGueltig(const QString& datei, const char* schema)
{
    const QString xsd = QStringLiteral(HUBRIN_GAEB_SCHEMAS "/") + QLatin1String(schema);
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), xsd, datei});
    ASSERT_TRUE(p.waitForFinished(30000)) << "xmllint is missing: scripts/install-deps installs libxml2-utils";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The call raises the system's exception with exactly that message.
template <class Aufruf>
void ErwarteMeldung(Aufruf aufruf, const char* meldung)
{
    try {
        aufruf();
        ADD_FAILURE() << "no exception: " << meldung;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(meldung));
    }
}
