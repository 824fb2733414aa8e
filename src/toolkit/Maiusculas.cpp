/*
 * Replaces a key press that carries small letters with the same key in capitals, sent to the same
 * object.
 */
#include "toolkit/Maiusculas.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zenta {

bool digitaMaiuscula(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    if (texto.isEmpty() || texto == texto.toUpper())
        return false;
    // The new event passes through the filter again, but its text equals its own upper case, so it
    // is let through.
    QKeyEvent maiuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), texto.toUpper());
    QCoreApplication::sendEvent(objeto, &maiuscula);
    return true;
}

Maiusculas::Maiusculas(QObject* edit) : QObject(edit)
{
    edit->installEventFilter(this);
}

bool Maiusculas::eventFilter(QObject* objeto, QEvent* evento)
{
    return digitaMaiuscula(objeto, evento) || QObject::eventFilter(objeto, evento);
}

}  // namespace zenta
