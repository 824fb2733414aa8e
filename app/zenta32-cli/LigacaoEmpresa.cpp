/*
 * Connects a command-line run to a company and then to one of its branches. The company step looks
 * the store number up in the installation's list, checks password and directory, and only then
 * confirms the choice. The branch step reads the Filial table and fills the context from the
 * record it finds, so the company has to be bound first.
 */
#include "LigacaoEmpresa.h"

#include "ComandosCli.h"
#include "ErroCli.h"
#include "SenhasCli.h"

#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/EscolhaEmpresa.h"
#include "services/EscolhaFilial.h"

#include <QFileInfo>

namespace zenta {

namespace {

// Copies the whole list into memory and closes the table, so nothing stays open while a password
// is asked.
QList<LinhaEmpresa> leEmpresas()
{
    if (!escolhaEmpresa::listaExiste())
        throw ErroCli(QStringLiteral("Lista de empresas não encontrada em %1.")
                          .arg(Sessao::global().diretorioInstalacao()),
                      SaidaFalha);
    Tabela t(QStringLiteral("Empresa.db"));
    t.defineConexao(Sessao::global().conexaoInstalacao());
    t.abre();
    QList<LinhaEmpresa> r;
    for (t.primeiro(); !t.fim(); t.proximo())
        r << escolhaEmpresa::leLinha(t);
    t.fecha();
    return r;
}

}  // namespace

void ligaEmpresaCli(const LinhaComando& linha)
{
    bool numero = false;
    const int loja = linha.empresa.trimmed().toInt(&numero);
    if (!numero)
        throw ErroCli(QStringLiteral("Código de empresa inválido: %1").arg(linha.empresa), SaidaUsoErrado);

    // Must stay alive and unchanged: escolhida points into this list, and the loop below compares
    // addresses.
    const QList<LinhaEmpresa> empresas = leEmpresas();
    const LinhaEmpresa* escolhida = nullptr;
    // If a store number occurs twice, the first row wins.
    for (const auto& e : empresas)
        if (e.loja == loja && !escolhida)
            escolhida = &e;
    if (!escolhida)
        throw ErroCli(QStringLiteral("Empresa %1 não cadastrada.").arg(loja), SaidaFalha);

    // The short circuit means senhaEmpresaCli runs only for a company that has a password.
    if (!escolhida->senha.isEmpty() && !escolhaEmpresa::senhaConfere(*escolhida, senhaEmpresaCli(linha, loja)))
        throw ErroCli(QStringLiteral("Senha invalida"), SaidaFalha);

    // The companies offered are those of the chosen one's group when the list holds several.
    QList<LinhaEmpresa> oferecidas;
    bool variosGrupos = false;
    for (const auto& e : empresas)
        variosGrupos = variosGrupos || e.grupo != empresas.first().grupo;
    int indice = -1;
    for (const auto& e : empresas) {
        if (variosGrupos && e.grupo != escolhida->grupo)
            continue;
        // The index is the position within oferecidas, taken before appending. With groups A, B, B
        // and the third company chosen, two are offered and the index is 1.
        if (&e == escolhida)
            indice = int(oferecidas.size());
        oferecidas << e;
    }

    const QString diretorio = escolhaEmpresa::diretorioCompleto(escolhida->diretorio);
    // The directory is required only when the session does not use PostgreSQL.
    if (!Sessao::global().postgres() && !QFileInfo(diretorio).isDir())
        throw ErroCli(QStringLiteral("Diretório da empresa não encontrado: %1").arg(diretorio), SaidaFalha);
    escolhaEmpresa::confirma(oferecidas, indice);
}

void ligaFilialCli(std::optional<int> filial)
{
    Tabela t(QStringLiteral("Filial.DB"));
    t.abre();
    bool achou = false;
    // Tests presence, not value, so branch 0 is looked up like the others.
    if (filial) {
        achou = t.procuraChave({*filial});
    } else {
        t.primeiro();
        achou = !t.fim();
    }
    if (!achou) {
        t.fecha();
        // A company without branches yet can still have its tables created.
        if (filial)
            throw ErroCli(QStringLiteral("Filial %1 não cadastrada.").arg(*filial), SaidaFalha);
        return;
    }
    // Reads the record the table is positioned on, so it must come before the close.
    preencheContextoFilial(t);
    t.fecha();
}

}  // namespace zenta
