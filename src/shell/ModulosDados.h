#pragma once
#include <QObject>

namespace zenta {

// The data modules created at start-up, as the windows reach them. A window asks for its module
// by type; outside the program (tests, tools) the first request creates one for the rest of the run.
void registraModulo(QObject* modulo);
QObject* procuraModulo(const QMetaObject& tipo);
void adotaModulo(QObject* modulo);  // created on demand: lives until the application ends

template <class T>
T& modulo()
{
    if (QObject* m = procuraModulo(T::staticMetaObject))
        return *static_cast<T*>(m);
    auto* novo = new T;
    adotaModulo(novo);
    return *novo;
}

}  // namespace zenta
