/*
 * Holds the list of weak pointers that modulo<T>() searches, so destroyed modules drop out by
 * themselves.
 */
#include "shell/ModulosDados.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace zenta {

namespace {
QList<QPointer<QObject>>& registrados()
{
    static QList<QPointer<QObject>> lista;
    return lista;
}
}  // namespace

void registraModulo(QObject* modulo)
{
    registrados().removeAll(nullptr);
    registrados().append(modulo);
}

QObject* procuraModulo(const QMetaObject& tipo)
{
    // A derived class also matches, and the earliest registered match wins.
    for (const QPointer<QObject>& m : std::as_const(registrados()))
        if (m && m->metaObject()->inherits(&tipo))
            return m;
    return nullptr;
}

void adotaModulo(QObject* modulo)
{
    if (QCoreApplication::instance())
        modulo->setParent(QCoreApplication::instance());
    registraModulo(modulo);
}

}  // namespace zenta
