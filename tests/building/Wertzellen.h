#pragma once
// Value cells and the references a parametric build gets, as an input page
// hands them over.

#include "cad/Modellhilfen.h"

#include <vector>

struct Zellen {
    explicit Zellen(std::vector<double> werte) : w(std::move(werte))
    {
        for (double& z : w)
            refs.push_back(&z);
    }
    std::vector<double> w;
    TWerteArray refs;
};
