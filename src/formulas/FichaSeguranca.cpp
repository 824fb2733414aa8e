/*
 * Reads a product with one of its formulas and that formula's items, then lays them out as a sheet
 * of fixed text and saves it as a PDF. The reader checks that product and formula belong together
 * and fills a Dados, the value from which the drawing takes its variable parts. Escrita keeps the
 * vertical position and asks for a new page through the caller's callback, so the drawing depends
 * on no particular device. The layout is in points and is scaled to the page it is given.
 */
#include "formulas/FichaSeguranca.h"

#include "core/Contexto.h"
#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/SqlLocal.h"
#include "print/ErrosImpressao.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace zenta::fichaSeguranca {

namespace {

// The sheet is laid out in points of a Letter page.
constexpr double LarguraPagina = 612;
// Serves only the page break. The scale comes from the width alone, so a page of other proportions
// than 612 by 792 would break at the wrong height.
constexpr double AlturaPagina = 792;
constexpr double Margem = 40;

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QFont fonte(double tamanho, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Pixels, because the painter is already scaled to layout points: a size in points would be
    // scaled again by the device's resolution. Fractions are dropped.
    f.setPixelSize(int(tamanho));
    f.setBold(negrito);
    return f;
}

// Lines written from the top of the page down, a new page when the next does not fit.
class Escrita {
public:
    Escrita(QPainter& pintor, const std::function<void()>& novaPagina) : pintor_(pintor), novaPagina_(novaPagina) {}

    void linha(const QString& t, const QFont& f, Qt::Alignment alinhamento = Qt::AlignLeft, double antes = 0)
    {
        const double altura = avanca(f, antes);
        // Set after avanca, since a page change restores the painter's state and would lose a font
        // set earlier.
        pintor_.setFont(f);
        pintor_.drawText(QRectF(Margem, y_, LarguraPagina - 2 * Margem, altura), alinhamento | Qt::AlignVCenter, t);
        y_ += altura;
    }

    // The component's name followed by dashes up to the percentage, cut at the field's width.
    void item(const Item& item, const QFont& f)
    {
        const double altura = avanca(f, 0);
        pintor_.setFont(f);
        const double largura = LarguraPagina - 2 * Margem;
        const double campoNome = largura - 70;
        QString nome = item.nome3 + QString(100, QLatin1Char('-'));
        const QFontMetricsF medidas(f, pintor_.device());
        // The field is 532 wide: 462 for the name and 70 for the percentage. Name and dashes are
        // cut to 448 and drawn in a box of 452, so the dashes stop just before the number.
        while (!nome.isEmpty() && medidas.horizontalAdvance(nome) > campoNome - 14)
            nome.chop(1);
        pintor_.drawText(QRectF(Margem + 10, y_, campoNome - 10, altura), Qt::AlignLeft | Qt::AlignVCenter, nome);
        pintor_.drawText(QRectF(Margem + campoNome, y_, 70, altura), Qt::AlignRight | Qt::AlignVCenter,
                         formataMascara(QStringLiteral("##0.00"), item.percentual) + QLatin1Char('%'));
        y_ += altura;
    }

private:
    // Makes room for one line and returns its height; the caller draws at y_ and then adds that
    // height. A line must end by 752 (792 - 40): at 745 a height of 13 would reach 758, so it
    // moves to a new page. There y_ restarts at the margin and the gap asked for in `antes` is
    // dropped.
    double avanca(const QFont& f, double antes)
    {
        const double altura = QFontMetricsF(f).height() * 1.25;
        y_ += antes;
        if (y_ + altura > AlturaPagina - Margem) {
            novaPagina_();
            y_ = Margem;
        }
        return altura;
    }

    QPainter& pintor_;
    // A reference, so the function passed in must be a named std::function that outlives the
    // writer; a lambda given directly would leave it dangling.
    const std::function<void()>& novaPagina_;
    double y_ = Margem;
};

}  // namespace

// A code made only of blanks counts as none.
QString linhaFogo(const QString& codOnu)
{
    return codOnu.trimmed().isEmpty() ? QStringLiteral("O produto não é inflamável.")
                                      : QStringLiteral("O produto é inflamável.");
}

// EXISTS keeps a product with several formulas on one row, where a join would repeat it. Products
// of equal name are ordered by code.
QString sqlProdutos(bool porNome)
{
    return QStringLiteral("SELECT P.FILIAL, P.COD_REDUZ, P.NOME1, P.COD_ONU FROM \"ESTPROMA.DB\" P WHERE P.FILIAL = :Filial "
                          "AND EXISTS (SELECT 1 FROM \"FORMULA.DB\" F WHERE F.Filial = P.FILIAL AND F.Cod_Reduz = P.COD_REDUZ) "
                          "ORDER BY ")
        + (porNome ? QStringLiteral("P.NOME1, P.COD_REDUZ") : QStringLiteral("P.COD_REDUZ"));
}

QString sqlFormulas()
{
    return QStringLiteral("SELECT * FROM \"FORMULA.DB\" WHERE Filial = :Filial AND Cod_Reduz = :Produto ORDER BY Formula");
}

std::optional<QString> primeiraFormula(Conexao& c, qint64 produto)
{
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT [Formula] FROM {FORMULA} WHERE [Filial] = ? "
                                                         "AND [Cod_Reduz] = ? ORDER BY [Formula]")));
    cmd->ligaTodos({contexto().FilialAtual, produto});
    if (!cmd->proximo())
        return std::nullopt;
    return texto(cmd->valor(0));
}

std::optional<Dados> le(Conexao& c, qint64 produto, const QString& formula)
{
    const int filial = contexto().FilialAtual;
    Dados d;
    {
        // The join with FORMULA is there to check the pair: no row means that the formula is not
        // this product's, and nothing is returned.
        auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT p.[NOME1], p.[COD_ONU] FROM {ESTPROMA} p, {FORMULA} f "
                                                             "WHERE p.[FILIAL] = ? AND p.[COD_REDUZ] = ? AND f.[Filial] = "
                                                             "p.[FILIAL] AND f.[Cod_Reduz] = p.[COD_REDUZ] AND f.[Formula] = ?")));
        cmd->ligaTodos({filial, produto, formula});
        if (!cmd->proximo())
            return std::nullopt;
        d.nomeProduto = texto(cmd->valor(0));
        d.linhaFogo = linhaFogo(texto(cmd->valor(1)));
    }
    // LEFT JOIN keeps an item whose component is not registered: it is listed with an empty name
    // and its percentage. A formula without items still gives a sheet.
    auto cmd = c.prepara(sqlDoPrograma(c, QStringLiteral("SELECT i.[OrdComp], i.[Componente], p.[NOME3], i.[Percentual] "
                                                         "FROM {FORMULAI} i LEFT JOIN {ESTPROMA} p ON p.[Filial] = "
                                                         "i.[Filial] AND p.[Cod_Reduz] = i.[Componente] WHERE "
                                                         "i.[Filial] = ? AND i.[Formula] = ? ORDER BY i.[OrdComp]")));
    cmd->ligaTodos({filial, formula});
    while (cmd->proximo())
        d.itens.append({texto(cmd->valor(2)), cmd->valor(3).isNull() ? 0.0 : cmd->valor(3).toDouble()});
    return d;
}

void desenha(QPainter& pintor, const QRectF& pagina, const Dados& dados, const std::function<void()>& novaPagina)
{
    pintor.save();
    pintor.translate(pagina.topLeft());
    const double escala = pagina.width() / LarguraPagina;
    pintor.scale(escala, escala);
    // The callback gets the painter as the caller handed it over, without the scale. Saving again
    // afterwards keeps one state pending for the restore at the end.
    const std::function<void()> proxima = [&] {
        pintor.restore();
        novaPagina();
        pintor.save();
        pintor.translate(pagina.topLeft());
        pintor.scale(escala, escala);
    };
    Escrita e(pintor, proxima);
    const QFont titulo = fonte(14, true), secao = fonte(10, true), corpo = fonte(9);
    e.linha(QStringLiteral("FICHA RESUMIDA DE SEGURANÇA DE PRODUTOS"), titulo, Qt::AlignHCenter);
    e.linha(QStringLiteral("Esta ficha, foi desenvolvida para orientação no manuseio seguro e informações sobre a descrição"),
            corpo, Qt::AlignLeft, 12);
    e.linha(QStringLiteral("química genérica, foi elaborada com base nos conhecimentos atuais sobre este produto. Se houver"),
            corpo);
    e.linha(QStringLiteral("necessidade de informações adicionais, favor entrar em contato conosco."), corpo);
    e.linha(QStringLiteral("1)Nome comercial do produto: ") + dados.nomeProduto, secao, Qt::AlignLeft, 12);
    e.linha(QStringLiteral("2)Composição:"), secao, Qt::AlignLeft, 6);
    for (const Item& item : dados.itens)
        e.item(item, corpo);
    const QStringList resumo{
        QStringLiteral("3)Medidas em caso de contaminação pessoal e primeiros socorros:"),
        QStringLiteral("Ingestão: Procure auxilio médico imediato."),
        QStringLiteral("Contato com os olhos: Lavar com água limpa, mantendo as pálpebras bem abertas, por aproximadamente"),
        QStringLiteral("15 minutos. Se persistir irritação, encaminhar à avaliação médica."),
        QStringLiteral("Contato com a pele: Remover roupas contaminadas, lavar o local com água e sabão neutro."),
        QStringLiteral("Inalação de vapores (quando aplicável): Retirar a vítima para local ventilado, observar os movimentos"),
        QStringLiteral("respiratórios, quando necessário aplicar respiração artificial."),
        QStringLiteral("4)Risco de incêndio e explosão:"),
        QStringLiteral("Aplica-se quando o produto contiver no rótulo o AVISO INFLAMÁVEL. Utilize extintores de pó químico,"),
        QStringLiteral("espuma e/ou CO2. Utilize água apenas em forma de neblina e para resfriamento de embalagens."),
        QStringLiteral("5)Condições de estocagem:"),
        QStringLiteral("Estocar em área coberta e ventilada."),
        QStringLiteral("6)Medidas em caso de fogo:"),
        dados.linhaFogo,
    };
    for (const QString& t : resumo) {
        // A heading is one digit and a parenthesis: "3)Medidas" is one, "15 minutos" is not, as
        // its second character is a digit.
        const bool titulo = t.size() > 1 && t.at(0).isDigit() && t.at(1) == QLatin1Char(')');
        e.linha(t, titulo ? secao : corpo, Qt::AlignLeft, titulo ? 8 : 0);
    }
    pintor.restore();
}

void gravaPdf(const QString& arquivo, const Dados& dados)
{
    QPdfWriter escritor(arquivo);
    escritor.setPageSize(QPageSize(QPageSize::Letter));
    escritor.setPageOrientation(QPageLayout::Portrait);
    // With no margins the writer's width and height, read below, cover the whole sheet; the layout
    // brings its own margin of 40.
    escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
    escritor.setTitle(QStringLiteral("FICHA RESUMIDA DE SEGURANÇA DE PRODUTOS"));
    QPainter pintor;
    if (!pintor.begin(&escritor))
        throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(arquivo));
    bool falhou = false;
    const QRectF pagina(QPointF(0, 0), QSizeF(escritor.width(), escritor.height()));
    desenha(pintor, pagina, dados, [&] { falhou = falhou || !escritor.newPage(); });
    // end() comes first in the test so that the file is finished even after a failed page change,
    // which is only noted while drawing and reported here.
    if (!pintor.end() || falhou)
        throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(arquivo));
}

}  // namespace zenta::fichaSeguranca
