#pragma once
#include "LinhaComando.h"

#include <QList>
#include <QString>

#include <functional>

namespace zenta {

enum SaidaCli { SaidaSucesso = 0, SaidaFalha = 1, SaidaUsoErrado = 2 };

// One command of zenta32-cli: its name, a line of help and what it runs.
struct ComandoCli {
    QString nome;
    QString resumo;
    std::function<int(const LinhaComando&)> executa;
    bool ligaEmpresa = true;  // binds --empresa/--filial before running; false: refuses them
};

const QList<ComandoCli>& comandosCli();
const ComandoCli* procuraComandoCli(const QString& nome);
QString textoUsoCli();

// The whole run of a command line: binding, command, messages and exit status.
int executaLinhaComando(const QStringList& argumentos);

// Messages for the user go to stderr; results to stdout.
void mensagemCli(const QString& texto);
void saidaCli(const QString& texto);

}  // namespace zenta
