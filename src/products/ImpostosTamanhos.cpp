/*
 * Posts a product's fiscal regions and sizes straight through a table cursor, reserves codes in
 * the size catalogue, and builds the texts of the import duty window. incluiRegiao and
 * incluiTamanho check their input and then share one insert helper, which turns a database refusal
 * into a dialog and false. catalogaTamanho works on the connection in its own transaction instead,
 * and errors other than a duplicate key leave it as exceptions. The last two functions only build
 * strings and touch no data.
 */
#include "products/ImpostosTamanhos.h"
#include "products/CopiaProduto.h"

#include "core/Dialogos.h"
#include "data/Conexao.h"
#include "data/Erros.h"
#include "data/SqlLocal.h"
#include "data/Tabela.h"

namespace zenta::produtos {

namespace {

// A new row of the product posted at once; a duplicate key says `repetido`.
bool insereDoProduto(Tabela& t, int filial, qint64 produto, const QString& coluna, const QString& valor,
                     const QString& repetido)
{
    if (!t.ativo())
        t.abre();
    t.insere();
    // Any refusal from the assignments or the post is answered here, so callers see only true or
    // false.
    try {
        t.campo(QStringLiteral("Filial")) = filial;
        t.campo(QStringLiteral("Cod_Reduz")) = QVariant(produto);
        t.campo(coluna) = valor;
        t.grava();
    } catch (const ErroBanco& e) {
        // A refused post can leave the cursor still inserting; cancelling drops the half-filled
        // row before the dialog opens.
        if (t.editando())
            t.cancela();
        // Duplicates are told apart by message text, so a plain ErroBanco carrying that text
        // counts as one too.
        if (e.mensagem() == ErroChaveDuplicada().mensagem())
            dialogos().informacao(repetido);
        else
            dialogos().erro(e.mensagem());
        return false;
    }
    return true;
}

}  // namespace

bool incluiRegiao(Tabela& aliqbase, int filial, qint64 produto, const QString& regiao)
{
    if (regiao.size() != 1) {
        dialogos().erro(RegiaoInvalida);
        return false;
    }
    return insereDoProduto(aliqbase, filial, produto, QStringLiteral("REGIAOFISC"), regiao, RegiaoRepetida);
}

bool incluiTamanho(Tabela& tamanho, int filial, qint64 produto, const QString& texto)
{
    // Blanks are stripped from a copy used only for the test. The length check and the stored
    // value use the text as typed: "GG " is posted with its blank, and "P" followed by four blanks
    // is refused for its five characters.
    QString semBrancos = texto;
    while (semBrancos.endsWith(QLatin1Char(' ')))
        semBrancos.chop(1);
    // An empty size is refused before anything is written.
    if (texto.size() > 4 || semBrancos.isEmpty()) {
        dialogos().erro(TamanhoInvalido);
        return false;
    }
    return insereDoProduto(tamanho, filial, produto, QStringLiteral("TAMANHO"), texto, TamanhoRepetido);
}

std::optional<CodigoCatalogo> catalogaTamanho(Conexao& c, const QString& tamanho)
{
    const QString existente = sqlDoPrograma(c, QStringLiteral("SELECT [Codigo] FROM {TAMANHOS} WHERE [Tamanho] = ?"));
    // Each of the five attempts looks the size up again first, so a size that another workstation
    // catalogued meanwhile is returned with novo false.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        const QVariant v = c.valorUnico(existente, {tamanho});
        if (!v.isNull())
            return CodigoCatalogo{v.toLongLong(), false};
        try {
            Transacao unidade(c);
            // The lowest code from 1 upward that no row has.
            qint64 livre = 1;
            // Ascending order is what makes the gap search work: with codes 1, 2 and 4, livre
            // moves to 2, then 3, and the 4 ends the loop with 3 free.
            auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Codigo] FROM {TAMANHOS} WHERE [Codigo] >= 1 "
                                                                 "ORDER BY [Codigo]")));
            while (cmd->proximo() && livre <= 10000) {
                const qint64 usado = cmd->valor(0).toLongLong();
                if (usado > livre)
                    break;
                if (usado == livre)
                    ++livre;
            }
            // Code 999 is the last one given out; with 1 to 999 all taken, livre reaches 1000 and
            // nothing is inserted.
            if (livre >= 1000) {
                dialogos().mostra(CatalogoCheio);
                return std::nullopt;
            }
            c.executa(sqlDoPrograma(c, QStringLiteral("INSERT INTO {TAMANHOS} ([Codigo], [Tamanho], [Descricao]) VALUES "
                                                      "(?, ?, ?)")),
                      {livre, tamanho, tamanho});
            // Committed before the other stores are touched, so no local transaction stays open
            // while they are written.
            unidade.confirma();
            // The other stores get the new row at once; their failure is shown, the row stays.
            distribuiTamanhoLojas(c, livre);
            return CodigoCatalogo{livre, true};
        } catch (const ErroChaveDuplicada&) {
            // Another workstation took that code (or catalogued this size): look again.
        } catch (const ErroBanco& e) {
            if (e.mensagem() != ErroChaveDuplicada().mensagem())
                throw;
        }
    }
    // Reached only when all five attempts ended in a duplicate key.
    throw ErroBanco(QStringLiteral("Não foi possível reservar um código de tamanho; tente novamente."));
}

std::optional<QString> errosImportacao(const QString& codPais, const QString& nomePais, const QString& aliquota)
{
    // Each blank field adds its own line, so one message reports them all; spaces alone count as
    // blank.
    QString erros;
    if (codPais.trimmed().isEmpty())
        erros += QStringLiteral("\r Codigo do Pais em branco");
    if (nomePais.trimmed().isEmpty())
        erros += QStringLiteral("\r Nome do Pais em branco");
    if (aliquota.trimmed().isEmpty())
        erros += QStringLiteral("\r Aliquota em branco");
    if (erros.isEmpty())
        return std::nullopt;
    return QStringLiteral("Erros encontrados impedem a gravação do registro : \r\r") + erros
         + QStringLiteral("\r\rFavor conferir e tentar novamente");
}

QString textoLogImportacao(QChar acao, const QString& codPais)
{
    const QString tipo = acao == QLatin1Char('I')   ? QStringLiteral("Inclusão")
                         : acao == QLatin1Char('X') ? QStringLiteral("Exclusão")
                                                    : QStringLiteral("Alteração");
    return tipo + QStringLiteral(" de Aliquota de Imp de Importação  |Pais ") + codPais;
}

}  // namespace zenta::produtos
