#include "tools/qorvex/ReportTemplate.h"

// Mustache: {{name}} is HTML-escaped, sections {{#list}}…{{/list}} repeat or show when true,
// {{^name}}…{{/name}} shows when false or empty. Every value comes from ReportModel.
// No script and nothing from outside: the page must work opened from disk, offline.
const char* const REPORT_PAGE_TEMPLATE = R"html(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{{title}}</title>
<style>
:root{--ink:#1d232b;--muted:#5d6773;--line:#dde2e8;--soft:#f4f6f8;--ok:#1d7a46;--ok-bg:#e3f4ea;
--warn:#8a5a00;--warn-bg:#fdf1d6;--bad:#b3261e;--bad-bg:#fbe4e2;--link:#0b5cad}
*{box-sizing:border-box}
body{margin:0;font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","DejaVu Sans",sans-serif;
color:var(--ink);background:#fff}
a{color:var(--link)}
main{max-width:1180px;margin:0 auto;padding:20px 24px 48px}
h1{font-size:1.6em;margin:0 0 4px}
h2{font-size:1.25em;margin:0}
h3{font-size:1em;margin:18px 0 8px}
.lead{color:var(--muted);margin:0 0 16px}
.counts{display:flex;flex-wrap:wrap;gap:10px;margin:0 0 20px;padding:0;list-style:none}
.counts li{min-width:150px;flex:1 1 150px;border:1px solid var(--line);border-radius:8px;padding:10px 14px;
border-left-width:6px}
.counts b{display:block;font-size:1.8em;line-height:1.1}
.counts .located{border-left-color:var(--ok)}
.counts .not-located{border-left-color:#d9a21b}
.counts .error{border-left-color:var(--bad)}
.counts .zero{opacity:.55}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;padding:7px 10px;border-bottom:1px solid var(--line);vertical-align:middle}
th{font-size:.85em;color:var(--muted);font-weight:600;background:var(--soft)}
td.num,th.num{text-align:right;font-variant-numeric:tabular-nums}
.summary caption{text-align:left;color:var(--muted);padding:0 0 6px}
.summary td.thumb{width:112px}
.summary img{display:block;width:96px;height:72px;object-fit:contain;background:var(--soft);border:1px solid var(--line);
border-radius:4px}
.summary tr.error td,.summary tr.not-located td{background:#fffaf9}
.name{font-weight:600;overflow-wrap:anywhere}
.summary td.file{min-width:14em}
.nowrap{white-space:nowrap}
.pill{display:inline-block;padding:1px 9px;border-radius:999px;font-size:.82em;font-weight:600;white-space:nowrap}
.pill.located{color:var(--ok);background:var(--ok-bg)}
.pill.not-located{color:var(--warn);background:var(--warn-bg)}
.pill.error{color:var(--bad);background:var(--bad-bg)}
.swatch{display:inline-block;width:1.3em;height:1.3em;border-radius:4px;border:1px solid rgba(0,0,0,.25);
vertical-align:-.3em;margin-right:6px}
.muted{color:var(--muted)}
abbr[title]{text-decoration:none}
.noimage{display:flex;align-items:center;justify-content:center;width:96px;height:72px;border:1px dashed var(--line);
border-radius:4px;color:var(--muted);font-size:.8em;text-align:center}
.scroll{overflow-x:auto}
section.photo{border:1px solid var(--line);border-radius:10px;padding:16px 18px;margin:22px 0}
section.photo.error{border-color:#efb8b3}
section.photo.not-located{border-color:#f0d89c}
.photo header{display:flex;flex-wrap:wrap;align-items:baseline;gap:6px 12px}
.photo header .links{margin-left:auto;font-size:.9em}
.path{color:var(--muted);font-size:.85em;overflow-wrap:anywhere;margin:2px 0 0}
.result{margin:8px 0 0}
.views{display:grid;grid-template-columns:minmax(0,3fr) minmax(0,2fr);gap:16px 24px;margin-top:14px;align-items:start}
figure{margin:0}
figure img{display:block;max-width:100%;height:auto;border:1px solid var(--line);border-radius:6px;background:var(--soft)}
figcaption{font-size:.85em;color:var(--muted);margin-top:4px}
dl.facts{display:grid;grid-template-columns:max-content 1fr;gap:3px 14px;margin:0}
dl.facts dt{color:var(--muted)}
dl.facts dd{margin:0;font-variant-numeric:tabular-nums}
.pads{max-width:760px}
.pads td,.pads th{padding:5px 10px}
.pads tbody th{text-align:left;white-space:nowrap;background:none;color:var(--ink);font-size:1em}
figure.region{margin-top:16px}
.cutouts{display:flex;flex-wrap:wrap;gap:14px;align-items:flex-end}
.cutouts figure.wide{flex:1 1 100%}
.cutouts figure:not(.wide) img{height:120px;width:auto;max-width:100%}
.back{font-size:.85em}
.capture{border-left:4px solid var(--ok);background:var(--ok-bg);padding:8px 12px;border-radius:6px;margin:12px 0 0}
.capture.retake{border-left-color:#d9a21b;background:var(--warn-bg)}
.capture h3{margin:0 0 2px}
.capture p{margin:0}
.capture ul{margin:4px 0 0;padding-left:1.2em}
ul.legend{list-style:none;margin:4px 0 0;padding:0;display:flex;flex-wrap:wrap;gap:2px 16px}
.key{display:inline-block;width:18px;height:12px;margin-right:6px;vertical-align:-1px}
.key.frame-green{border:2px solid #00e000}
.key.frame-red{border:2px solid #e00000}
.key.circle-red{border:2px solid #e00000;border-radius:50%;width:13px;height:13px}
.key.cross-magenta,.key.cross-blue{width:13px;height:13px;background:linear-gradient(currentColor,currentColor) center/100% 3px no-repeat,
linear-gradient(currentColor,currentColor) center/3px 100% no-repeat}
.key.cross-magenta{color:#f0f}
.key.cross-blue{color:#0080ff}
footer{color:var(--muted);font-size:.85em;margin-top:28px}
@media (max-width:760px){
main{padding:14px 12px 36px}
.views{grid-template-columns:1fr}
.summary thead{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)}
.summary,.summary tbody,.summary td{display:block}
.summary tr{display:grid;grid-template-columns:104px minmax(0,1fr);column-gap:12px;padding:10px 0;
border-bottom:1px solid var(--line)}
.summary td{border:0;padding:1px 0;text-align:left}
.summary td.num{text-align:left}
.summary td.thumb{grid-row:1 / span 7;width:auto}
.summary td[data-label]::before{content:attr(data-label) ": ";color:var(--muted)}
.summary td:empty{display:none}
.summary caption{display:block}
.summary td,.summary td.nowrap{white-space:normal;background:none}
.summary tr.error,.summary tr.not-located{background:#fffaf9}
.counts li{min-width:0;flex-basis:90px;padding:8px 10px}
section.photo{padding:12px}
.pads td,.pads th{padding:4px 3px;font-size:.8em}
.pads td.nowrap{white-space:normal}
.pads .where{display:none}
.photo header .links{margin-left:0;width:100%}
}
</style>
</head>
<body>
<main>
<h1>{{title}}</h1>
<p class="lead">{{analysed}}{{#failed}}, {{failed}}{{/failed}}{{#json}} &middot; all results as <a href="{{href}}">{{file}}</a>{{/json}}</p>

<ul class="counts">
{{#counts}}<li class="{{status}}{{^count}} zero{{/count}}"><b>{{number}}</b>{{label}}</li>
{{/counts}}
</ul>

<div class="scroll">
<table class="summary">
<caption>Photos that were not located or could not be analysed come first.</caption>
<thead><tr><th scope="col">photo</th><th scope="col">file</th><th scope="col">found</th><th scope="col">result</th><th scope="col">capture check</th>
<th scope="col" class="num">strip height</th><th scope="col" class="num">definition</th><th scope="col">white reference</th>
<th scope="col" class="num">pads</th></tr></thead>
<tbody>
{{#photos}}<tr class="{{status}}" data-status="{{status}}" id="row-{{id}}">
<td class="thumb">{{#thumbnail}}<a href="#{{id}}"><img src="{{href}}" alt="{{alt}}"></a>{{/thumbnail}}{{^thumbnail}}<span class="noimage">no image</span>{{/thumbnail}}</td>
<td class="file"><a class="name" href="#{{id}}">{{name}}</a></td>
<td data-label="found" class="nowrap"><span class="pill {{status}}">{{statusText}}</span>{{#located}} {{family}}{{/located}}</td>
<td data-label="result">{{result}}</td>
<td data-label="capture check">{{captureVerdict}}</td>
<td class="num" data-label="strip height">{{stripHeight}}</td>
<td class="num" data-label="definition">{{definition}}</td>
<td data-label="white reference" class="nowrap">{{#whiteReference}}<span class="swatch" style="background:{{css}}" title="{{title}}"></span>{{text}}{{/whiteReference}}</td>
<td class="num" data-label="pads">{{padCount}}</td>
</tr>
{{/photos}}
</tbody>
</table>
</div>

{{#photos}}
<section class="photo {{status}}" id="{{id}}" aria-labelledby="{{id}}-title">
<header>
<h2 id="{{id}}-title"><span class="muted" title="place in the batch">{{number}}.</span> <span class="name">{{name}}</span></h2>
<span class="pill {{status}}">{{statusText}}</span>
<span class="links">{{#annotated}}<a href="{{href}}">full-size photo</a> &middot; {{/annotated}}{{#json}}<a href="{{href}}">JSON</a> &middot; {{/json}}<a class="back" href="#row-{{id}}">back to the summary</a></span>
</header>
{{#showPath}}<p class="path">{{file}}</p>{{/showPath}}
{{#words}}<p class="result"><strong>{{headline}}</strong>: {{detail}}</p>{{/words}}
{{^analysed}}<p class="result"><strong>Could not be analysed</strong>: {{result}}</p>{{/analysed}}
{{#capture}}<div class="capture{{^ok}} retake{{/ok}}"><h3>Capture check</h3><p>{{verdict}}</p>
{{^ok}}<ul>{{#reasons}}<li><strong>{{factor}}</strong>: {{measure}}. {{advice}}</li>
{{/reasons}}</ul>{{/ok}}</div>{{/capture}}
{{#analysed}}
<div class="views">
{{#annotated}}<figure><a href="{{href}}"><img src="{{href}}" alt="{{alt}}"></a>
<figcaption>Annotated photo; click for full size{{#hasLegend}}<ul class="legend">{{#legend}}<li><span class="key {{key}}" aria-hidden="true"></span>{{text}}</li>
{{/legend}}</ul>{{/hasLegend}}</figcaption></figure>{{/annotated}}
<dl class="facts">
{{#facts}}<dt>{{label}}</dt><dd>{{value}}</dd>
{{/facts}}</dl>
</div>
{{#region}}<figure class="region"><a href="{{href}}"><img src="{{href}}" alt="{{alt}}"></a>
<figcaption>The strip in its region, every pad numbered as in the table below<ul class="legend">{{#legend}}<li><span class="key {{key}}" aria-hidden="true"></span>{{text}}</li>
{{/legend}}</ul></figcaption></figure>{{/region}}
{{/analysed}}
{{#hasPads}}
<h3>Pads</h3>
<p class="muted">Item and level as <code>qorvex read</code> grades each pad with the card&rsquo;s default item table (NewCal). Colours as GetHsvLabVals reads them, after white-balancing against W: hue mode 0&ndash;179, saturation (S) and value (V) 0&ndash;255, L* scaled to 0&ndash;255, a* and b* plus 128. The swatch shows the pad&rsquo;s L*a*b* colour; on a narrow screen the pads&rsquo; positions are left out.</p>
<table class="pads">
<thead><tr><th scope="col">pad</th><th scope="col" class="num">item</th><th scope="col" class="num">level</th><th scope="col" class="num">hue</th><th scope="col" class="num"><abbr title="saturation">S</abbr></th>
<th scope="col" class="num"><abbr title="value">V</abbr></th><th scope="col" class="num">L*</th><th scope="col" class="num">a*</th><th scope="col" class="num">b*</th>
<th scope="col" class="num where">at (x, y)</th></tr></thead>
<tbody>
{{#pads}}<tr><th scope="row"><span class="swatch" style="background:{{css}}" title="{{title}}"></span>{{number}}</th>
<td class="num">{{item}}</td><td class="num">{{level}}</td><td class="num">{{hue}}</td><td class="num">{{saturation}}</td><td class="num">{{value}}</td><td class="num">{{lightness}}</td>
<td class="num">{{a}}</td><td class="num">{{b}}</td><td class="num nowrap where">{{at}}</td></tr>
{{/pads}}
</tbody>
</table>
{{/hasPads}}
{{#padError}}<p class="muted">Pad colours not read: {{padError}}</p>{{/padError}}
{{#hasCutouts}}
<h3>Cut-outs</h3>
<div class="cutouts">
{{#cutouts}}<figure{{#wide}} class="wide"{{/wide}}><a href="{{href}}"><img src="{{href}}" alt="{{alt}}"></a><figcaption>{{label}}</figcaption></figure>
{{/cutouts}}
</div>
{{/hasCutouts}}
</section>
{{/photos}}

<footer>Written by <code>qorvex locate --out</code>. Every image and file here is linked relatively; the folder can be moved or opened offline.</footer>
</main>
</body>
</html>
)html";
