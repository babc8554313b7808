#pragma once
// What the covering modules' LV entries share: their own copy of the
// project as the current one for the call, and the project's title of the
// loaded data pool.

#include <QtGlobal>
#include <qnamespace.h>
#include <memory>

class TProjekt;
class TVubTitel;

// The module's project is the current one only while the entry runs; the
// pool it loaded goes with it, on every path.
class TModulProjekt {
public:
    explicit TModulProjekt(std::unique_ptr<TProjekt> projekt);
    ~TModulProjekt();
    TModulProjekt(const TModulProjekt&) = delete;
    TModulProjekt& operator=(const TModulProjekt&) = delete;

    TProjekt& operator*() const { return *m_projekt; }
    // The result hand-out frees it.
    TProjekt* Freigeben();

private:
    std::unique_ptr<TProjekt> m_projekt;
};

// The first of the project's titles named like the loaded data pool (its
// title text, else its name); a new one at the end when there is none.
TVubTitel& DatenpoolTitelImProjekt(TProjekt& projekt, Qt::CaseSensitivity gross);
