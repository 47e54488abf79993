# Written by results report.
set terminal svg size 1200,900 dynamic font 'sans,10'
set output 'gold.svg'
set datafile missing 'nan'
set grid ytics
set multiplot layout 2,1
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set yrange [0:105]
set xtics rotate by -35 font ',9'
set key outside right top font ',8'
set title 'Colloidal gold: sensitivity per factor inside the location envelope'
set ylabel 'percent'
plot 'gold.dat' using 2:xtic(1) title 'gold-green 1920x1080', '' using 4 title 'gold-green 4032x3024', '' using 6 title 'gold-yellow 1920x1080', '' using 8 title 'gold-yellow 4032x3024', '' using 10 title 'gold-blue 1920x1080', '' using 12 title 'gold-blue 4032x3024'
set title 'Colloidal gold: specificity per factor inside the location envelope'
set ylabel 'percent'
plot 'gold.dat' using 3:xtic(1) title 'gold-green 1920x1080', '' using 5 title 'gold-green 4032x3024', '' using 7 title 'gold-yellow 1920x1080', '' using 9 title 'gold-yellow 4032x3024', '' using 11 title 'gold-blue 1920x1080', '' using 13 title 'gold-blue 4032x3024'
unset multiplot
