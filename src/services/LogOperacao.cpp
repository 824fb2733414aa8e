/*
 * Supports operations that must name their user: it reads the flag on the access row, checks code
 * and password, and appends a line to a monthly log table. The caller opens the log with
 * abreLogOperacao before gravaLogOperacao, which closes it again, so each further line needs a new
 * opening. The shared context supplies the table, record and kind of change, and receives the user
 * accepted by confereUsuario.
 */
#include "services/LogOperacao.h"

#include "core/Contexto.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "services/Senhas.h"

#include <QDateTime>

namespace zenta {

bool operacaoIdentificaUsuario(Tabela& acesso)
{
    // The open test comes first so that no field is read from a closed table, which counts as not
    // asking.
    return acesso.ativo()
        && acesso.campo(QStringLiteral("Inf_Usuario")).comoTexto().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

QString nomeLogOperacao(const QDate& dia)
{
    // A day in March 2024 gives Log2403.
    return QStringLiteral("Log") + dia.toString(QStringLiteral("yyMM"));
}

DefTabela layoutLogOperacao(const QString& nome)
{
    using namespace campo;
    DefTabela def = tabela("", "", {dataHora("DataHora"), texto("Tabela", 20), texto("Acesso", 30),
                                    texto("Registro", 100), texto("Operacao", 1), texto("Usuario", 6)});
    def.nome = nome;
    return def;
}

void abreLogOperacao(Tabela& log, const QDate& dia)
{
    log.fecha();
    log.defineNome(nomeLogOperacao(dia));
    if (!log.existe()) {
        log.defineLayout(layoutLogOperacao(log.nome()));
        log.cria();
    }
    log.abre();
}

std::optional<QString> confereUsuario(Tabela& usuarios, const QString& codigo, const QString& senha)
{
    if (!usuarios.ativo())
        usuarios.abre();
    if (!usuarios.procuraChave({codigo}))
        return QStringLiteral("Usuário não cadastrado!");
    if (!confereSenha(usuarios.campo(QStringLiteral("Senha")).comoTexto(), senha, TipoSenha::Usuario))
        return QStringLiteral("A senha do usuário é inválida!");
    // Reached only when both checks pass, so a failed attempt leaves the context's current user
    // and level as they were.
    Contexto& c = contexto();
    c.UsuarioAtual = usuarios.campo(QStringLiteral("Codigo")).comoTexto();
    c.NivelUsuario = usuarios.campo(QStringLiteral("Nivel")).comoTexto();
    return std::nullopt;
}

void gravaLogOperacao(Tabela& log, Tabela& acesso, const QString& usuario)
{
    const Contexto& c = contexto();
    log.insere();
    log.campo(QStringLiteral("DataHora")) = QVariant(QDateTime::currentDateTime());
    log.campo(QStringLiteral("Tabela")) = c.LogTabela;
    log.campo(QStringLiteral("Acesso")) = acesso.campo(QStringLiteral("Descricao")).comoTexto();
    log.campo(QStringLiteral("Registro")) = c.LogRegistro;
    log.campo(QStringLiteral("Operacao")) = c.LogOperacao;
    log.campo(QStringLiteral("Usuario")) = usuario;
    log.grava();
    log.fecha();
}

}  // namespace zenta
