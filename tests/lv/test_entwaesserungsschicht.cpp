// The drainage layer a project with automatic gutters gets by itself.
#include "datapool/vubSchicht.h"
#include "foundation/globals.h"
#include "lv/Entwaesserungsschicht.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks when EnsureEntwaesserungsSchicht adds a drainage layer to a project, its result telling
// whether it added one. Each test gets an empty base folder and a project with automatic gutters
// on; Pool then creates the pool file the function looks for, and Schichten lists the layers the
// project has afterwards.
class Entwaesserungsschicht : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alt = BaseFolder;
        BaseFolder = m_dir.path() + QLatin1Char('/');
        projekt.SetRinnenAktiv(1);
    }
    void TearDown() override { BaseFolder = m_alt; }

    // The pool file under the base folder, the folders spelt as given.
    void Pool(const QString& ordner, const QString& datei = QStringLiteral("Dachentwasserung.pl2"))
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(ordner));
        QFile f(m_dir.path() + QLatin1Char('/') + ordner + QLatin1Char('/') + datei);
        // Opening for writing creates the file; it can stay empty, as these tests need only its
        // presence.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::vector<TVubSchicht*> Schichten()
    {
        // Entries of another type give null in the cast and are left out. The pointers still
        // belong to the project's list.
        std::vector<TVubSchicht*> s;
        for (int i = 0; i < projekt.NeueindeckungSchichten->Count(); ++i)
            if (auto* x = dynamic_cast<TVubSchicht*>(projekt.NeueindeckungSchichten->Items(i)))
                s.push_back(x);
        return s;
    }

    TProjekt projekt;

private:
    QTemporaryDir m_dir;
    QString m_alt;
};

TEST_F(Entwaesserungsschicht, TwiceGivesOneLayerFoundWhateverTheCase)
{
    // Folders and file are spelt in another case than the layer's name, so the lookup has to
    // ignore case even where the file system does not.
    Pool(QStringLiteral("tegmora/SCHICHTEN/Dach/entwasserung/Valzink"), QStringLiteral("DACHENTWASSERUNG.pl2"));
    EXPECT_TRUE(EnsureEntwaesserungsSchicht(projekt));
    // The second call meets the layer added by the first and adds nothing.
    EXPECT_FALSE(EnsureEntwaesserungsSchicht(projekt));
    const std::vector<TVubSchicht*> s = Schichten();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]->Bezeichnung, QStringLiteral("Dachentwässerung"));
    EXPECT_EQ(s[0]->Name, QStringLiteral("Entwasserung/Valzink/Dachentwasserung"));
    // The name keeps its fixed spelling, yet the path made from it must lead to the file as spelt
    // on disk.
    EXPECT_TRUE(QFile::exists(s[0]->GetSchichtDatei())) << s[0]->GetSchichtDatei().toStdString();
}

TEST_F(Entwaesserungsschicht, ALayerOfThatFileInAnotherFolderCounts)
{
    Pool(QStringLiteral("Tegmora/Schichten/Dach/Entwasserung/Valzink"));
    auto* eigene = new TVubSchicht();
    // Only the file name agrees, and that in capitals; the folder differs and was not even
    // created.
    eigene->SetSchichtDatei(QStringLiteral("Tegmora/Schichten/Dach/Anderswo/DACHENTWASSERUNG.PL2"));
    projekt.NeueindeckungSchichten->Add(eigene);
    EXPECT_FALSE(EnsureEntwaesserungsSchicht(projekt));
    EXPECT_EQ(Schichten().size(), 1u);
}

TEST_F(Entwaesserungsschicht, NoFileOrNoAutomaticGuttersAddNothing)
{
    EXPECT_FALSE(EnsureEntwaesserungsSchicht(projekt)) << "no pool file";
    Pool(QStringLiteral("Tegmora/Schichten/Dach/Entwasserung/Valzink"), QStringLiteral("Dachentwaesserung.pl2"));
    EXPECT_FALSE(EnsureEntwaesserungsSchicht(projekt)) << "a file of another name";
    // Now the right file is there too, so only the switched-off gutters can prevent the layer.
    Pool(QStringLiteral("Tegmora/Schichten/Dach/Entwasserung/Valzink"));
    projekt.SetRinnenAktiv(0);
    EXPECT_FALSE(EnsureEntwaesserungsSchicht(projekt)) << "gutters off";
    EXPECT_TRUE(Schichten().empty());
}

} // namespace
