# Written by results report.
set terminal svg size 1200,520 dynamic font 'sans,10'
set output 'levels.svg'
set datafile missing 'nan'
set grid ytics
set title 'Levels graded as painted, per factor inside the location envelope'
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set yrange [0:105]
set ylabel 'percent of the pads graded'
set xtics rotate by -35 font ',9'
set key outside right top
set arrow from graph 0, first 95 to graph 1, first 95 nohead dt 2 lc rgb 'red'
plot 'levels.dat' using 2:xtic(1) title 'exact 1920x1080', '' using 4 title 'exact 4032x3024', '' using 3 title 'within one 1920x1080', '' using 5 title 'within one 4032x3024'
