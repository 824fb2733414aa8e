#pragma once
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace zenta {

class Conexao;

// The safety sheet of a product made from a formula: what it holds and how it is drawn (Letter,
// portrait). The window previews and prints the drawing; the command line writes it as a PDF.
namespace fichaSeguranca {

struct Item {
    QString nome3;  // the component's third name
    double percentual = 0;
};

struct Dados {
    QString nomeProduto;
    QString linhaFogo;
    QList<Item> itens;
};

// "O produto é inflamável." when the product has a UN number, else "O produto não é inflamável.".
QString linhaFogo(const QString& codOnu);

// The window's queries, in the system's local SQL. Products of at least one of the branch's
// formulas (:Filial), by code or by name.
QString sqlProdutos(bool porNome);
// Every field of a product's formulas (:Filial, :Produto), by code.
QString sqlFormulas();

// The sheet of the current branch's product and formula; nothing when the product is not one of
// the list or the formula not one of its formulas.
std::optional<Dados> le(Conexao& c, qint64 produto, const QString& formula);
// The first formula of the product, by code.
std::optional<QString> primeiraFormula(Conexao& c, qint64 produto);

// Draws the sheet on pages of `pagina` (device units); `novaPagina` moves the painter on.
void desenha(QPainter& pintor, const QRectF& pagina, const Dados& dados, const std::function<void()>& novaPagina);

// The sheet as a PDF file; throws ErroImpressao when the file cannot be written.
void gravaPdf(const QString& arquivo, const Dados& dados);

}  // namespace fichaSeguranca
}  // namespace zenta
