#pragma once
#include <QString>

#include <functional>

namespace zenta {

// The validation routines warn the user, but this library has no windows: they hand the box to a
// route the program installs at start-up (the dialog service), which tests replace to record it.
enum class TipoAviso {
    Mensagem,  // plain message box, OK button
    Erro,      // error icon, OK button; an empty title takes the usual caption
};

struct Aviso {
    TipoAviso tipo = TipoAviso::Mensagem;
    QString titulo;
    QString texto;
};

using RotaAvisos = std::function<void(const Aviso&)>;

// An empty route sends warnings to standard error (command line, programs without windows).
void defineRotaAvisos(RotaAvisos rota);
void avisa(const Aviso& aviso);

}  // namespace zenta
