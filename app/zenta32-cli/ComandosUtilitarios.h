#pragma once
#include "LinhaComando.h"

namespace zenta {

// senha operacao N | usuario CODIGO [--nivel ADM|SUP|USU] | empresa CODIGO
int comandoSenha(const LinhaComando& linha);

// The main menu's "Grava Custo na Lista 6": list 6 empty receives the last cost. [--sim]
int comandoGravaCustoLista6(const LinhaComando& linha);

}  // namespace zenta
