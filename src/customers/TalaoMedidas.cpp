#include "customers/TalaoMedidas.h"

#include "core/Formato.h"
#include "data/Conexao.h"
#include "data/Tabela.h"
#include "print/ErrosImpressao.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace zenta::clientes {

namespace {

constexpr double Largura = 595;  // A4 portrait in points: the ticket's own coordinates
constexpr double Altura = 842;

QString medida(const QVariant& v)
{
    return v.isNull() ? QString() : formataNumero(v.toDouble(), 2);
}

QString simNao(const QVariant& v)
{
    return v.toString() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace

const QStringList& etapasProducao()
{
    static const QStringList etapas{
        QStringLiteral("Couro Corte "), QStringLiteral("Modelagem"), QStringLiteral("Chanfrar"), QStringLiteral("Rachar"),
        QStringLiteral("Corte Forro"), QStringLiteral("Entretela"), QStringLiteral("Prep. Forro"), QStringLiteral("Costura Forro"),
        QStringLiteral("Elastico"), QStringLiteral("Prepar. I"), QStringLiteral("Costura I"), QStringLiteral("Prepar. II"),
        QStringLiteral("Costura II"), QStringLiteral("Acab. Cost. I"), QStringLiteral("Prep. Acab."), QStringLiteral("Acab. Cost. II"),
        QStringLiteral("Prep. Acab. II"), QStringLiteral("Costura Final"), QStringLiteral("Revisão")};
    return etapas;
}

QString imagemTalao(const QString& diretorioInstalacao, Peca peca)
{
    return QDir(diretorioInstalacao)
        .filePath(peca == Peca::Jaqueta ? QStringLiteral("ImgJqt_Med_Clifor.jpg") : QStringLiteral("ImgCalca_Med_Clifor.jpg"));
}

QList<TalaoMedidas> leTaloes(Conexao& c, int filial, qint64 cliente, Peca peca)
{
    const auto conexao = std::shared_ptr<Conexao>(&c, [](Conexao*) {});
    Tabela clifor(QStringLiteral("CLIFOR"));
    clifor.defineConexao(conexao);
    clifor.abre();
    const QString nome = clifor.procuraChave({filial, cliente}) ? clifor.campo(QStringLiteral("NOME")).comoTexto() : QString();
    Tabela vendedores(QStringLiteral("VENDEDOR"));
    vendedores.defineConexao(conexao);
    vendedores.abre();
    Tabela medidas(QStringLiteral("CLIFOR_MEDIDASCONFEC"));
    medidas.defineConexao(conexao);
    medidas.defineFiltro(QStringLiteral("Filial = %1 and Cod_clifor = %2").arg(filial).arg(cliente));
    medidas.defineFiltrado(true);
    medidas.abre();
    QList<TalaoMedidas> r;
    for (medidas.primeiro(); !medidas.fim(); medidas.proximo()) {
        const auto v = [&medidas](const char* campo) { return medidas.campo(QLatin1String(campo)).valor(); };
        const auto m = [&v](const char* campo) { return medida(v(campo)); };
        TalaoMedidas t;
        t.data = formataData(v("Data").toDate());
        t.entrega = formataData(v("Embarque_DtPrev").toDate());
        t.cores = v("Cores").toString();
        t.cliente = QStringLiteral("%1 - %2").arg(cliente).arg(nome);
        if (!v("Embarque_Vendedor").isNull() && vendedores.procuraChave({filial, v("Embarque_Vendedor")}))
            t.vendedor = QStringLiteral("%1 - %2").arg(vendedores.campo(QStringLiteral("Cod_Vende")).comoTexto(),
                                                     vendedores.campo(QStringLiteral("NOME_VENDE")).comoTexto());
        if (peca == Peca::Jaqueta) {
            t.referencia = v("Jqt_Referencia").toString();
            t.observacao = v("ObsJaqueta").toString();
            t.medidas = {{QStringLiteral("Ombro a Ombro"), m("Jqt_OmbroaOmbro")},
                         {QStringLiteral("Altura Costas"), m("Jqt_AlturaCosta")},
                         {QStringLiteral("Altura Cotovelo"), QStringList{m("Jqt_AlturaCotovelo1"), m("Jqt_AlturaCotovelo2"),
                                                                         m("Jqt_AlturaCotovelo3")}
                                                                 .join(QStringLiteral("   "))},
                         {QStringLiteral("Ombro"), m("Jqt_Ombro")},
                         {QStringLiteral("H Seio"), m("Jqt_OmbroHSeio")},
                         {QStringLiteral("Compr. Manga"), m("Jqt_ComprimentoManga")},
                         {QStringLiteral("Peito"), m("Jqt_Peito")},
                         {QStringLiteral("Barriga"), m("Jqt_Barriga")},
                         {QStringLiteral("Cintura"), m("Jqt_Cintura")},
                         {QStringLiteral("Alt. Cava"), m("Jqt_ACava")},
                         {QStringLiteral("Biceps"), m("Jqt_Biceps")},
                         {QStringLiteral("Pescoço"), m("Jqt_Pescoco")},
                         {QStringLiteral("Ante-braço"), m("Jqt_AnteBraco")},
                         {QStringLiteral("Punho"), m("Jqt_Punho")},
                         {QStringLiteral("Gola Strech"), simNao(v("Jqt_GolaStrech"))}};
        } else {
            t.referencia = v("Calca_Referencia").toString();
            t.observacao = v("ObsCalca").toString();
            t.medidas = {{QStringLiteral("Cintura"), m("Calca_Cintura")},
                         {QStringLiteral("Quadril"), m("Calca_Quadril")},
                         {QStringLiteral("Comp. Total"), m("Calca_ComprimetoTotal")},
                         {QStringLiteral("Entre Perna"), m("Calca_EntrePerna")},
                         {QStringLiteral("Altura Joelho"), QStringList{m("Calca_AlturaJoelho"), m("Calca_AlturaJoelho2")}.join(QStringLiteral("   "))},
                         {QStringLiteral("Circ. Coxa"), m("Calca_CircCoxa")},
                         {QStringLiteral("Acima Joelho"), m("Calca_AcJoe")},
                         {QStringLiteral("Larg Panturrilha"), m("Calca_LarguraPanturrilha")},
                         {QStringLiteral("Boca Perna"), m("Calca_BocaPerna")},
                         {QStringLiteral("Strech Virilha"), simNao(v("Calca_StrechVirilha"))},
                         {QStringLiteral("Cos Elastico"), simNao(v("Calca_CosElastico"))}};
        }
        r << t;
    }
    return r;
}

void desenhaTaloes(QPainter& pintor, const QRectF& pagina, const QList<TalaoMedidas>& taloes, Peca peca,
                   const QString& imagem, const std::function<void()>& novaPagina)
{
    const QImage figura = QFile::exists(imagem) ? QImage(imagem) : QImage();
    const bool jaqueta = peca == Peca::Jaqueta;
    for (int n = 0; n < taloes.size(); ++n) {
        if (n > 0)
            novaPagina();
        const TalaoMedidas& t = taloes.at(n);
        pintor.save();
        pintor.translate(pagina.topLeft());
        pintor.scale(pagina.width() / Largura, pagina.height() / Altura);
        QFont fonte(QStringLiteral("Sans Serif"));
        fonte.setPixelSize(8);  // in the page's points, whatever the device's resolution
        pintor.setFont(fonte);
        pintor.setPen(Qt::black);
        const auto texto = [&pintor](double x, double y, const QString& s) { pintor.drawText(QPointF(x, y), s); };
        double y = 40;
        texto(30, y, QStringLiteral("Talão :"));
        texto(110, y, QStringLiteral("Data : ") + t.data);
        texto(210, y, QStringLiteral("Ref : ") + t.referencia);
        texto(330, y, jaqueta ? QStringLiteral("Jaqueta Tamanho :") : QStringLiteral("Calça Tamanho :"));
        texto(460, y, QStringLiteral("Entrega : ") + t.entrega);
        y += 18;
        texto(30, y, QStringLiteral("Cores : ") + QString(t.cores).replace(QLatin1Char('\n'), QStringLiteral(", ")));
        texto(260, y, QStringLiteral("Cliente : ") + t.cliente);
        y += 14;
        texto(260, y, QStringLiteral("Vendedor : ") + t.vendedor);
        y += 10;
        // The production stages, each with blanks to be filled in by hand.
        const double alturaLinha = 17;
        const QStringList& etapas = etapasProducao();
        const double topo = y;
        for (int i = 0; i < etapas.size(); ++i) {
            const double linha = i == 0 ? 2 * alturaLinha : alturaLinha;
            pintor.drawRect(QRectF(30, y, 535, linha));
            texto(34, y + 12, etapas.at(i));
            texto(130, y + 12, QStringLiteral("Nome:"));
            texto(300, y + 12, QStringLiteral("Inicio:"));
            texto(390, y + 12, QStringLiteral("Termino:"));
            texto(480, y + 12, QStringLiteral("Data:"));
            if (i == 0) {
                int x = 130;
                for (const char* cor : {"1a Cor", "2a Cor", "3a Cor", "4a Cor"}) {
                    texto(x, y + 12 + alturaLinha, QLatin1String(cor));
                    x += 100;
                }
            }
            y += linha;
        }
        pintor.drawLine(QPointF(125, topo), QPointF(125, y));
        y += 18;
        texto(30, y, (jaqueta ? QStringLiteral("Obs Jaqueta : ") : QStringLiteral("Obs Calça : "))
                         + QString(t.observacao).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        y += 20;
        const double inicioMedidas = y;
        for (const auto& [rotulo, valor] : t.medidas) {
            texto(30, y, rotulo);
            texto(130, y, valor);
            y += 14;
        }
        if (!figura.isNull())
            pintor.drawImage(QRectF(300, inicioMedidas - 10, 250, std::max(120.0, y - inicioMedidas)), figura);
        pintor.restore();
    }
}

void gravaPdfTaloes(const QString& arquivo, const QList<TalaoMedidas>& taloes, Peca peca, const QString& imagem)
{
    QPdfWriter escritor(arquivo);
    escritor.setPageSize(QPageSize(QPageSize::A4));
    escritor.setPageOrientation(QPageLayout::Portrait);
    escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
    escritor.setTitle(peca == Peca::Jaqueta ? QStringLiteral("Talão Jaqueta") : QStringLiteral("Talão Calça"));
    QPainter pintor;
    if (!pintor.begin(&escritor))
        throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(arquivo));
    bool falhou = false;
    desenhaTaloes(pintor, QRectF(QPointF(0, 0), QSizeF(escritor.width(), escritor.height())), taloes, peca, imagem,
                  [&] { falhou = falhou || !escritor.newPage(); });
    if (!pintor.end() || falhou)
        throw ErroImpressao(QStringLiteral("Erro de entrada/saída ao gravar em \"%1\".").arg(arquivo));
}

}  // namespace zenta::clientes
