#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace zenta {

class Conexao;
class ConsultaOrdenada;
class Tabela;

// What the product registry shows around the record editor: the clone, the entry invoices, the
// observation lines, the description log and the quick search. The window and the command line
// both run these.
namespace produtos {

// "Clonar Produto"
inline const QString PerguntaClonar = QStringLiteral("Tem certeza que deseja clonar o registro selecionado?");
inline const QString ErroClonar = QStringLiteral("Erro ao clonar produto!\r\r");
inline const QString ProdutoNaoPosicionado = ErroClonar + QStringLiteral("Erro ao posicionar no produto para copia!");
inline const QString Clonado =
    QStringLiteral("Registro clonado com sucesso! Clique em GRAVAR na próxima tela para concluir!");

// Copies the product row (nothing else of it) under the branch's highest code + 1, whatever the
// situations, and posts it. The copy starts with no stock and registered today. Nothing when the
// product is not in the branch.
std::optional<qint64> clonaProduto(Conexao& c, int filial, qint64 codigo, const QDate& hoje);

// "Entradas": the lines of the product's entry invoices.
struct LinhaEntrada {
    qint64 codigo = 0;  // Cod_Clifor
    QString nome;
    qint64 nota = 0;
    QDate entrada;
    double quantidade = 0;
    Moeda custo, preco;  // per unit; 0 when the value or the quantity is 0
};

// Where "Desde" starts: 30 days back, installation 160 180 days.
QDate desdePadrao(int modelo, const QDate& hoje);

// Every line of the product in the branch dated from `desde` on whose invoice has stock history
// 1, newest first. An empty (invalid) `desde` gives none.
QList<LinhaEntrada> leEntradas(Conexao& c, int filial, qint64 produto, const QDate& desde);

// "Observações": puts the observation table into insert with the product's next line number.
void novaObservacao(Tabela& obs, int filial, qint64 produto);
inline const QString PerguntaExcluirObservacao = QStringLiteral("Confirma exclusão do registro?");

// "Consulta Log de Alteração de Descrição do Produto": the statement of its grid (:Filial and
// :Cod_Reduz bound) and its rows, oldest first.
inline const QString SqlLogDescricao =
    QStringLiteral("Select * from Sped_AlteraProduto where Filial = :Filial and Cod_Reduz = :Cod_Reduz "
                   "order by DataAlteracao");
struct LinhaLogDescricao {
    QDate data;
    QString descricao;
};
QList<LinhaLogDescricao> leLogDescricao(Conexao& c, int filial, qint64 produto);

// "Pesquisa" (installation 95): every branch's products in the order of one of its boxes.
enum class CampoPesquisa { Codigo, Nome1, Nome3 };
void definePesquisaRapida(ConsultaOrdenada& q, CampoPesquisa campo);
// The ordering values of the first product in that order whose field begins with the text (the
// code as typed, the names ignoring case); nothing when none does.
std::optional<QVariantList> primeiraDaPesquisa(Conexao& c, CampoPesquisa campo, const QString& texto);

// "Pesquisa Avançada": every branch's products whose name contains the text (:Texto, a pattern
// from padraoContem), taken literally and ignoring case. Both sides go through Upper: SQLite's
// LIKE ignores ASCII case and PostgreSQL's does not, and the same search must find the same
// products on both.
inline const QString SqlPesquisaAvancada = QStringLiteral("SELECT FILIAL, COD_REDUZ, NOME1, UNID_PAD\n"
                                                          "  FROM ESTPROMA\n"
                                                          " WHERE Upper(NOME1) LIKE Upper(:Texto) ESCAPE '\\'\n"
                                                          " ORDER BY FILIAL, COD_REDUZ");
QString padraoContem(const QString& texto);
struct ProdutoPesquisado {
    int filial = 0;
    qint64 codigo = 0;
    QString nome, unidade;
};
QList<ProdutoPesquisado> pesquisaAvancada(Conexao& c, const QString& texto);

// Installation 95's supplier notes: the product's OBSFORNPROD row, posted empty first when it is
// missing, left in edit on the table.
void editaObservacaoFornecedores(Tabela& obs, int filial, qint64 produto);

}  // namespace produtos
}  // namespace zenta
