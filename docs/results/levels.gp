# Written by results report.
set terminal svg size 1200,1100 dynamic font 'sans,10'
set output 'levels.svg'
set datafile missing 'nan'
set grid ytics
set multiplot layout 3,1 title 'Per factor inside the location envelope'
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set xtics rotate by -35 font ',9'
set key outside right top font ',8'
set yrange [0:105]
set ylabel 'percent of the pads graded'
set arrow 1 from graph 0, first 95 to graph 1, first 95 nohead dt 2 lc rgb 'red'
set title 'Levels graded as painted: exact'
plot 'levels.dat' using 2:xtic(1) title 'level 1920x1080', '' using 4 title 'level 4032x3024', '' using 6 title 'local level 1920x1080', '' using 8 title 'local level 4032x3024'
unset arrow 1
set title 'Levels graded as painted: within one'
plot 'levels.dat' using 3:xtic(1) title 'level 1920x1080', '' using 5 title 'level 4032x3024', '' using 7 title 'local level 1920x1080', '' using 9 title 'local level 4032x3024'
set title 'Pads the local reading refused (a retake)'
set yrange [0:*]
set ylabel 'percent of the pads read'
plot 'levels.dat' using 10:xtic(1) title 'refused 1920x1080', '' using 11 title 'refused 4032x3024'
unset multiplot
