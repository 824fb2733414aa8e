/*
 * Appends lines to a system log kept in one table per month, and collects the distinct window
 * names, action words and table names in a second table. GravaLogSistema picks the connection and
 * the moment, makes sure both tables exist, checks the required values, posts the line and then
 * updates the collected names. Standard exceptions raised during that work end in a dialog instead
 * of reaching the caller.
 */
#include "services/LogSistema.h"

#include "data/Erros.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "core/Dialogos.h"

#include <utility>

namespace zenta {

namespace {

const QString TabelaTipos = QStringLiteral("LogSys_Tipos.db");

// Another workstation may create the table between the check and the creation.
void garanteTabela(Tabela& t, const DefTabela& def)
{
    // The layout is set before the existence test, so the table object has it whether the table is
    // created here or was already there.
    t.defineLayout(def);
    if (t.existe())
        return;
    try {
        t.cria();
    } catch (const ErroBanco&) {
        // The creation error is dropped only if the table exists by now; otherwise it is a real
        // failure and goes on to the caller.
        if (!t.existe())
            throw;
    }
}

// A name is collected once, whatever kind it was first collected as; a blank counts as present
// once a blank row exists.
void coletaTipo(Tabela& tipos, const QString& tipo, const QString& nome)
{
    if (tipos.localiza(QStringLiteral("Campo"), {nome}))
        return;
    tipos.insere();
    tipos.campo(QStringLiteral("Tipo")) = tipo;
    tipos.campo(QStringLiteral("Campo")) = nome;
    tipos.grava();
}

}  // namespace

QString palavraAcao(const QString& letra)
{
    static const std::pair<const char*, const char*> palavras[] = {
        {"L", "Login"},  {"A", "Acesso"},  {"C", "Consulta"},        {"E", "Editar"},
        {"X", "Excluir"}, {"I", "Inserir"}, {"S", "Autentica Senha"},
    };
    // The comparison is case-sensitive, so "L" gives "Login" while "l" falls through to the empty
    // word.
    for (const auto& [l, palavra] : palavras)
        if (letra == QLatin1String(l))
            return QString::fromUtf8(palavra);
    return {};
}

QString nomeLogSistema(const QDate& dia)
{
    // The month and year are taken from the day as dd/mm/yyyy text, as the log has always been named.
    const QString texto = dia.toString(QStringLiteral("dd/MM/yyyy"));
    // Positions count from zero: in 05/03/2024 the month starts at 3 and the year at 6, which
    // gives LogSys_03_2024.db.
    return QStringLiteral("LogSys_") + texto.mid(3, 2) + QLatin1Char('_') + texto.mid(6, 4) + QStringLiteral(".db");
}

DefTabela layoutLogSistema()
{
    using namespace campo;
    // AutoInc closes the list of fields, so lines equal in branch, moment, window, action and user
    // can still be told apart.
    return tabela("LogSys", "Filial;Data;Hora;Janela;Acao;Usuario;AutoInc",
                  {inteiro("Filial"), data("Data"), hora("Hora"), texto("Janela", 60), texto("Acao", 1),
                   texto("Usuario", 6), autoinc("AutoInc"), texto("Tabela", 30), texto("Log", 250)});
}

DefTabela layoutTiposLog()
{
    using namespace campo;
    return tabela("LogSys_Tipos", "", {texto("Tipo", 1), texto("Campo", 60)});
}

void GravaLogSistema(const DestinoLog& destino, int filial, const QString& janela, const QString& acao,
                     const QString& usuario, const QString& tabela, const QString& texto)
{
    const QString palavra = palavraAcao(acao);
    const QString quem = usuario.isEmpty() ? QStringLiteral("Nenhum") : usuario;
    // The moment is taken once and serves the table name, Data and Hora, so a line written at
    // midnight on a month's end cannot land in one month's table with the next month's date.
    const QDateTime agora = destino.momento.isValid() ? destino.momento : QDateTime::currentDateTime();
    try {
        auto conexao = destino.conexao ? destino.conexao
                                       : Sessao::global().conexao(destino.DiretorioEmpresa.isEmpty()
                                                                      ? QStringLiteral("Norvex")
                                                                      : destino.DiretorioEmpresa);
        // Both tables are prepared before the required values are checked, so a refused line can
        // still leave newly created tables behind.
        Tabela tipos(TabelaTipos);
        tipos.defineConexao(conexao);
        garanteTabela(tipos, layoutTiposLog());

        Tabela log(nomeLogSistema(agora.date()));
        log.defineConexao(conexao);
        garanteTabela(log, layoutLogSistema());
        // Required fields of the log; the store keeps no such rule, so it is checked before posting.
        for (const auto& [nome, valor] : {std::pair{"Janela", &janela}, std::pair{"Acao", &acao}})
            if (valor->trimmed().isEmpty())
                throw ErroBanco(QStringLiteral("O campo %1 precisa ter um valor.").arg(QLatin1String(nome)));
        log.abre();
        log.insere();
        log.campo(QStringLiteral("Filial")) = filial;
        log.campo(QStringLiteral("Data")) = agora.date();
        log.campo(QStringLiteral("Hora")) = QVariant(agora.time());
        log.campo(QStringLiteral("Janela")) = janela;
        log.campo(QStringLiteral("Acao")) = acao;
        log.campo(QStringLiteral("Usuario")) = quem;
        log.campo(QStringLiteral("Tabela")) = tabela;
        log.campo(QStringLiteral("Log")) = texto;
        log.grava();
        log.fecha();

        // The names are collected after the line is posted and the log closed, so an error from
        // here on is shown although the line has already been posted.
        tipos.abre();
        coletaTipo(tipos, QStringLiteral("J"), janela);
        // The log line keeps the letter while this list keeps the word; a letter without a word
        // collects the blank name.
        coletaTipo(tipos, QStringLiteral("A"), palavra);
        coletaTipo(tipos, QStringLiteral("T"), tabela);
        tipos.fecha();
    } catch (const std::exception& e) {
        // ErroBanco carries its text in mensagem(); other exceptions offer only what(), read here
        // in the local 8-bit encoding.
        const auto* erro = dynamic_cast<const ErroBanco*>(&e);
        const QString mensagem = erro ? erro->mensagem() : QString::fromLocal8Bit(e.what());
        dialogos().mostra(QStringLiteral("Erro ao gravar log de sistema : \n") + mensagem + QLatin1Char('\n'));
    }
}

}  // namespace zenta
