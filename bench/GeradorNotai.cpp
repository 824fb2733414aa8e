/*
 * Produces invoice lines from a seeded generator, so the same seed and arguments repeat the same
 * rows. Each line combines the header of the current invoice, kept between calls, with a product,
 * amounts and texts drawn for that line. The texts are pointers into one catalogue shared by all
 * generators. Filling a table creates it from the layout and inserts generated rows through a
 * prepared statement, while the search keys use the same random source without generating rows.
 */
#include "bench/GeradorNotai.h"

#include "data/Conexao.h"

#include <QStringList>

#include <cstdio>

namespace zenta::bench {

namespace {

constexpr int kProdutos = 20000;
constexpr int kFormulas = 500;
constexpr int kClientes = 5000;

// Each text is held as QString and as UTF-8 at the same index of paired vectors, so one index
// serves both forms.
struct Catalogo {
    std::vector<QString> descricoes, unidades, formulas;
    std::vector<QByteArray> descricoesUtf8, unidadesUtf8, formulasUtf8;

    Catalogo()
    {
        static const char* const kUnidades[] = {"UN", "KG", "PC", "CX", "M"};
        static const char* const kFamilias[] = {"PARAFUSO", "CHAPA ACO", "TINTA", "RESINA", "TUBO PVC",
                                                "ROLAMENTO", "CABO", "EMBALAGEM"};
        for (const char* u : kUnidades) {
            unidades.emplace_back(QString::fromLatin1(u));
            unidadesUtf8.emplace_back(u);
        }
        // One entry more than there are products, so a product code from 1 to kProdutos is itself
        // the index; entry 0 is never drawn.
        descricoes.reserve(kProdutos + 1);
        for (int p = 0; p <= kProdutos; ++p) {
            // For p = 150: 150 % 8 = 6 picks "CABO" and 150 * 7 % 1000 = 50 is padded to three
            // digits, giving "CABO 150 REF.050".
            descricoes.push_back(QStringLiteral("%1 %2 REF.%3").arg(QString::fromLatin1(kFamilias[p % 8])).arg(p).arg(p * 7 % 1000, 3, 10, QLatin1Char('0')));
            descricoesUtf8.push_back(descricoes.back().toUtf8());
        }
        for (int f = 0; f < kFormulas; ++f) {
            formulas.push_back(QStringLiteral("F%1").arg(f, 5, 10, QLatin1Char('0')));
            formulasUtf8.push_back(formulas.back().toUtf8());
        }
    }
};

const Catalogo& catalogo()
{
    // Built on the first call and kept until the program ends, which keeps the pointers handed out
    // in LinhaNotai valid after the generator is gone.
    static const Catalogo c;
    return c;
}

}  // namespace

// At least one expected row, because proxima divides by linhasPrevistas_. Both branches start from
// the same invoice number and then count separately.
GeradorNotai::GeradorNotai(std::uint64_t semente, qint64 linhasPrevistas, int primeiraNota, QDate diaInicial)
    : estado_(semente), linhasPrevistas_(std::max<qint64>(1, linhasPrevistas)), diaInicial_(diaInicial),
      proximaNota_{primeiraNota + 1, primeiraNota + 1}
{
    // Builds the catalogue now, so that its cost does not fall inside a timed call of proxima.
    catalogo();
}

DefTabela GeradorNotai::layout()
{
    DefTabela d;
    d.nome = nomeTabela();
    d.campos = {
        {QStringLiteral("Filial"), TipoCampo::Inteiro, 0},
        {QStringLiteral("Num_Nota"), TipoCampo::Inteiro, 0},
        {QStringLiteral("Tipo_Nota"), TipoCampo::InteiroCurto, 0},
        {QStringLiteral("Cod_Clifor"), TipoCampo::Inteiro, 0},
        {QStringLiteral("DT_ENTRADA"), TipoCampo::Data, 0},
        {QStringLiteral("Num_Item"), TipoCampo::InteiroCurto, 0},
        {QStringLiteral("Cod_Reduz"), TipoCampo::Inteiro, 0},
        {QStringLiteral("Quantidade"), TipoCampo::Real, 0},
        {QStringLiteral("Preco_Unit"), TipoCampo::Moeda, 0},
        {QStringLiteral("Valor_Total"), TipoCampo::Moeda, 0},
        {QStringLiteral("Descricao"), TipoCampo::Texto, 40},
        {QStringLiteral("Unidade"), TipoCampo::Texto, 3},
        {QStringLiteral("Cod_Deposito"), TipoCampo::InteiroCurto, 0},
        {QStringLiteral("Formula"), TipoCampo::Texto, 15},
        {QStringLiteral("Est_Hist"), TipoCampo::InteiroCurto, 0},
    };
    // The key order is also the order of the fields in ChaveNotai, and the searches compare in it.
    d.chave = QStringList{QStringLiteral("Filial"),     QStringLiteral("Num_Nota"),   QStringLiteral("Tipo_Nota"),
                          QStringLiteral("Cod_Clifor"), QStringLiteral("DT_ENTRADA"), QStringLiteral("Num_Item")};
    d.indices = {DefIndice{QStringLiteral("Produto"), {QStringLiteral("Cod_Reduz"), QStringLiteral("DT_ENTRADA")}, false, false}};
    return d;
}

// splitmix64: tiny, fast and the same on every platform, so a size always gives the same table.
std::uint64_t GeradorNotai::aleatorio()
{
    std::uint64_t z = (estado_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int GeradorNotai::uniforme(int de, int ate)
{
    // Needs de <= ate. With de = 1 and ate = 5, a draw of 12 gives 1 + 12 % 5 = 3.
    return de + int(aleatorio() % std::uint64_t(ate - de + 1));
}

// A new header is drawn when the current invoice has no lines left. Every draw advances the same
// state, so adding, removing or reordering a call of uniforme changes the rows that follow.
void GeradorNotai::proxima(LinhaNotai& l)
{
    const Catalogo& c = catalogo();
    if (itensRestantes_ == 0) {
        // Branch 1 is the bigger one; each invoice has 1 to 5 lines (3 on average).
        const int filial = uniforme(1, 10) <= 7 ? 1 : 2;
        nota_.filial = filial;
        nota_.numNota = proximaNota_[filial - 1]++;
        nota_.tipoNota = uniforme(1, 10) <= 8 ? 1 : uniforme(2, 4);
        nota_.codClifor = uniforme(1, kClientes);
        // Dates follow the share of rows already made: row 500 of 1000 gives 500 * 365 / 1000 =
        // day 182. The cap of 364 keeps rows beyond the expected count on the last day.
        nota_.dtEntrada = diaInicial_.addDays(std::min<qint64>(364, geradas_ * 365 / linhasPrevistas_));
        nota_.codDeposito = uniforme(1, 3);
        nota_.numItem = 0;
        itensRestantes_ = uniforme(1, 5);
    }
    --itensRestantes_;
    l.filial = nota_.filial;
    l.numNota = nota_.numNota;
    l.tipoNota = nota_.tipoNota;
    l.codClifor = nota_.codClifor;
    l.dtEntrada = nota_.dtEntrada;
    l.numItem = ++nota_.numItem;
    l.codReduz = uniforme(1, kProdutos);
    l.quantidade = uniforme(1, 50000) / 100.0;
    l.precoUnit = uniforme(10, 500000) / 100.0;
    // Rounded to cents: 1.25 * 3.33 = 4.1625 becomes 416 cents, then 4.16.
    l.valorTotal = qRound64(l.quantidade * l.precoUnit * 100.0) / 100.0;
    l.codDeposito = nota_.codDeposito;
    l.estHist = uniforme(0, 3) == 0 ? 1 : 0;
    l.descricao = &c.descricoes[size_t(l.codReduz)];
    l.descricaoUtf8 = &c.descricoesUtf8[size_t(l.codReduz)];
    // Taken from the product code and not drawn, so a product keeps its unit on every line: code 7
    // gives 7 % 5 = 2, "PC".
    const size_t u = size_t(l.codReduz % int(c.unidades.size()));
    l.unidade = &c.unidades[u];
    l.unidadeUtf8 = &c.unidadesUtf8[u];
    // About one line in five has a formula; both pointers are set either way because the caller
    // reuses the same LinhaNotai.
    if (uniforme(1, 5) == 1) {
        const size_t f = size_t(uniforme(0, kFormulas - 1));
        l.formula = &c.formulas[f];
        l.formulaUtf8 = &c.formulasUtf8[f];
    } else {
        l.formula = nullptr;
        l.formulaUtf8 = nullptr;
    }
    ++geradas_;
}

void GeradorNotai::preenche(Conexao& con, qint64 n, std::uint64_t semente)
{
    const DefTabela def = layout();
    con.criaTabela(def);
    QStringList cols, marcas;
    for (const auto& c : def.campos) {
        cols << con.ident(c.nome);
        marcas << QStringLiteral("?");
    }
    auto cmd = con.prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(con.tabelaSql(def.nome), cols.join(QLatin1String(", ")),
                                    marcas.join(QLatin1String(", "))));
    GeradorNotai g(semente, n, 0, QDate(2023, 1, 1));
    LinhaNotai l;
    Transacao t(con);
    for (qint64 i = 0; i < n; ++i) {
        g.proxima(l);
        cmd->reinicia();
        // Values bind by position, so this order must match the fields in layout(). An absent
        // formula goes in as an invalid QVariant.
        cmd->ligaTodos({l.filial, l.numNota, l.tipoNota, l.codClifor, l.dtEntrada.toString(Qt::ISODate), l.numItem,
                        l.codReduz, l.quantidade, l.precoUnit, l.valorTotal, *l.descricao, *l.unidade,
                        l.codDeposito, l.formula ? QVariant(*l.formula) : QVariant(), l.estHist});
        while (cmd->proximo()) {
        }
        if ((i + 1) % 100000 == 0)
            std::fprintf(stderr, "  gerando: %lld de %lld linhas\n", static_cast<long long>(i + 1),
                         static_cast<long long>(n));
    }
    t.confirma();
}

std::vector<ChaveNotai> GeradorNotai::chavesAleatorias(int k, const int maxNota[2], std::uint64_t semente)
{
    // Serves as a source of random numbers alone; proxima is not called, so the expected row count
    // of 1 has no effect.
    GeradorNotai g(semente, 1, 0, QDate(2023, 1, 1));
    std::vector<ChaveNotai> r;
    r.reserve(size_t(k));
    for (int i = 0; i < k; ++i) {
        ChaveNotai c;
        // With maxNota = {700, 300}, branch 2 draws an invoice from 1 to 299. The inner max keeps
        // the range valid for a branch with one invoice or none.
        c.filial = g.uniforme(1, 2);
        // Below the last invoice, so the nearest key always exists on both sides.
        c.numNota = g.uniforme(1, std::max(1, maxNota[c.filial - 1] - 1));
        c.tipoNota = g.uniforme(1, 4);
        c.codClifor = g.uniforme(1, kClientes);
        c.dtEntrada = QDate(2023, 1, 1).addDays(g.uniforme(0, 364));
        c.numItem = g.uniforme(1, 5);
        r.push_back(c);
    }
    return r;
}

}  // namespace zenta::bench
