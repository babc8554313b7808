#pragma once
// A fresh per-user data folder and empty usage state and remembered lists
// for each test.
#include "datapool/vubKalkTypes.h"
#include "support/TestSupport.h"
#include "trade/Verwendung.h"

#include <gtest/gtest.h>

class VerwendungOrdnerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        ResetVerwendung();
        GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
        GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    }
    void TearDown() override
    {
        ResetVerwendung();
        GespeichertePreise.reset();
        GespeicherteZeiten.reset();
    }

    testsupport::TempFolder ordner;
};
