#include "data/Sessao.h"

#include "data/Erros.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace zenta {

namespace {
bool ehAliasNorvex(const QString& nome)
{
    return nome.compare(QLatin1String("Norvex"), Qt::CaseInsensitive) == 0;
}

QString valorParametro(const QStringList& params, const QString& chave)
{
    const QString prefixo = chave + QLatin1Char('=');
    for (const auto& p : params)
        if (p.startsWith(prefixo, Qt::CaseInsensitive))
            return p.mid(prefixo.size());
    return {};
}
}  // namespace

Sessao& Sessao::global()
{
    static Sessao* s = new Sessao;  // lives until the process ends, like the engine's session
    return *s;
}

QString Sessao::diretorioInstalacao() const
{
    if (!instalacao_.isEmpty())
        return instalacao_;
    const QString env = qEnvironmentVariable("ZENTA32_INSTALACAO");
    return env.isEmpty() ? QStringLiteral("/var/lib/zenta32") : env;
}

void Sessao::defineDiretorioInstalacao(const QString& dir)
{
    fechaTudo();
    instalacao_ = QDir(dir).absolutePath();
    lido_ = false;
}

void Sessao::leIni()
{
    if (lido_)
        return;
    QSettings ini(QDir(diretorioInstalacao()).filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Norvex"));
    parametros_.clear();
    QString path = ini.value(QStringLiteral("PATH")).toString();
    if (path.isEmpty())
        path = QDir(diretorioInstalacao()).filePath(QStringLiteral("dados"));
    parametros_ << QStringLiteral("PATH=") + path;
    for (const char* chave : {"DRIVER", "HOST", "PORT", "DATABASE", "USER", "RAIZ"}) {
        const QString k = QString::fromLatin1(chave);
        const QString v = ini.value(k).toString();
        if (!v.isEmpty())
            parametros_ << k + QLatin1Char('=') + v;
    }
    lido_ = true;
}

QStringList Sessao::parametrosAlias(const QString& alias)
{
    if (!ehAliasNorvex(alias))
        throw ErroBanco(QStringLiteral("Alias %1 não encontrado.").arg(alias));
    leIni();
    return parametros_;
}

void Sessao::substituiParametrosAlias(const QStringList& parametros, const QString& alias)
{
    if (!ehAliasNorvex(alias))
        throw ErroBanco(QStringLiteral("Alias %1 não encontrado.").arg(alias));
    leIni();
    parametros_ = parametros;
    reabreConexoes();
}

void Sessao::ligaAlias(const QString& diretorio)
{
    QStringList p = parametrosAlias();
    // A root taken from the alias path would move with each directory bound: it is fixed now.
    if (valorParametro(p, QStringLiteral("RAIZ")).isEmpty())
        p << QStringLiteral("RAIZ=") + raizDados();
    p.removeIf([](const QString& s) { return s.startsWith(QLatin1String("PATH="), Qt::CaseInsensitive); });
    p.prepend(QStringLiteral("PATH=") + diretorio);
    substituiParametrosAlias(p);
}

void Sessao::reabreConexoes()
{
    conexoes_.remove(QStringLiteral("alias"));
    emit aliasReligado();
}

bool Sessao::postgres()
{
    return valorParametro(parametrosAlias(), QStringLiteral("DRIVER")).compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive)
        == 0;
}

QString Sessao::raizDados()
{
    const QStringList p = parametrosAlias();
    const QString raiz = valorParametro(p, QStringLiteral("RAIZ"));
    if (!raiz.isEmpty())
        return raiz;
    return QFileInfo(valorParametro(p, QStringLiteral("PATH"))).absolutePath();
}

ConfigBanco Sessao::configPara(const QString& diretorio)
{
    const QStringList p = parametrosAlias();
    ConfigBanco c;
    QString dir = QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (postgres()) {
        c.driver = ConfigBanco::Driver::Postgres;
        c.host = valorParametro(p, QStringLiteral("HOST"));
        c.porta = valorParametro(p, QStringLiteral("PORT"));
        c.banco = valorParametro(p, QStringLiteral("DATABASE"));
        c.usuario = valorParametro(p, QStringLiteral("USER"));
        // One schema per company directory, named from its path below the data root.
        const QString raiz = QString(raizDados()).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString relativo = QDir::isAbsolutePath(dir) && dir.startsWith(raiz) ? dir.mid(raiz.size()) : dir;
        relativo = relativo.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        while (relativo.startsWith(QLatin1Char('_')))
            relativo.remove(0, 1);
        while (relativo.endsWith(QLatin1Char('_')))
            relativo.chop(1);
        c.esquema = relativo.isEmpty() ? QStringLiteral("norvex") : relativo;
        c.diretorio = dir;
    } else {
        c.diretorio = dir;
    }
    return c;
}

std::shared_ptr<Conexao> Sessao::conexao(const QString& aliasOuDiretorio)
{
    QString chave, dir;
    if (ehAliasNorvex(aliasOuDiretorio)) {
        chave = QStringLiteral("alias");
        dir = valorParametro(parametrosAlias(), QStringLiteral("PATH"));
    } else {
        dir = aliasOuDiretorio;
        chave = QStringLiteral("dir:") + QDir::cleanPath(dir);
    }
    auto it = conexoes_.find(chave);
    if (it != conexoes_.end())
        return *it;
    auto c = Conexao::abre(configPara(dir));
    conexoes_.insert(chave, c);
    return c;
}

std::shared_ptr<Conexao> Sessao::conexaoInstalacao()
{
    const QString chave = QStringLiteral("instalacao");
    auto it = conexoes_.find(chave);
    if (it != conexoes_.end())
        return *it;
    ConfigBanco c = configPara(diretorioInstalacao());
    if (c.driver == ConfigBanco::Driver::Postgres) {
        c.esquema = QStringLiteral("instalacao");
    } else {
        c.diretorio = diretorioInstalacao();
        c.arquivo = QStringLiteral("Empresa.db");
    }
    auto con = Conexao::abre(c);
    conexoes_.insert(chave, con);
    return con;
}

void Sessao::limpaTravasAbandonadas()
{
    for (const auto& c : std::as_const(conexoes_))
        c->limpaTravasAbandonadas();
}

void Sessao::fechaTudo()
{
    emit aliasReligado();
    conexoes_.clear();
}

}  // namespace zenta
