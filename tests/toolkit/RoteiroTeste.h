#pragma once
#include "toolkit/DialogosRoteiro.h"

#include <QTest>

namespace zenta {

// The scripted dialog service as QtTest programs use it: an unexpected box fails the running test
// function at once, and scripted answers left unused fail it when the script goes out of scope.
class RoteiroTeste : public DialogosRoteiro {
public:
    RoteiroTeste()
    {
        relator = [](const QString& motivo) { QTest::qFail(qPrintable(motivo), __FILE__, __LINE__); };
    }
    ~RoteiroTeste() override
    {
        if (pendentes() > 0 && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(verificaSemPendencias()), __FILE__, __LINE__);
    }
};

}  // namespace zenta
